#include "features/equipment/GridExecuteEffect.h"

#include "assets/ResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"

namespace {

engine::GameObject* FirstChild(const engine::GameObject* object) {
  if (!object) return nullptr;
  engine::Transform* child = object->GetTransform().GetChild(0);
  return child ? &child->GetGameObject() : nullptr;
}

}  // namespace

bool GridExecuteEffect::Play(engine::Transform& holder, const engine::Vector3& localPosition) {
  if (!effect_) {
    const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(kPath);
    if (!source) return false;
    engine::GameObject& made = engine::Instantiate(*source, &holder);
    made.GetTransform().SetLocalScale({1, 1, 1});
    effect_ = &made;
  }
  engine::GameObject* effect = effect_.Get();
  effect->GetTransform().SetLocalPosition(localPosition);
  engine::GameObject* child = FirstChild(effect);
  if (child) child->SetActive(false);
  effect->SetActive(true);
  if (child) child->SetActive(true);
  return true;
}

float GridExecuteEffect::Length() const {
  const engine::GameObject* child = FirstChild(effect_.Get());
  const auto* animator = child ? child->GetComponent<engine::ui::Animator>() : nullptr;
  return animator && !animator->Clips().empty() ? animator->Clips().front().length : 0.0f;
}

void GridExecuteEffect::Hide() {
  engine::GameObject* effect = effect_.Get();
  if (!effect) return;
  if (engine::GameObject* child = FirstChild(effect)) child->SetActive(false);
  effect->SetActive(false);
}

bool GridExecuteEffect::Shown() const {
  const engine::GameObject* effect = effect_.Get();
  return effect && effect->ActiveSelf();
}
