/*
 * Keeps one effect object and replays it, so repeated successes do not instantiate the template
 * again. Play makes the object while the handle is empty, restarts it and returns how long to
 * wait; Hide switches it off but leaves it in place for the next Play.
 */
#include "features/equipment/GridExecuteEffect.h"

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"

namespace {

engine::GameObject* FirstChild(engine::GameObject* object) {
  engine::Transform* child = object ? object->GetTransform().GetChild(0) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}

}  // namespace

// The icon matters only on the call that makes the effect. Later plays reuse the object under the
// parent it already has.
float GridExecuteEffect::Play(engine::Transform& icon) {
  if (!effect_) {
    const auto* source = ResourceManager::Instance()->Load<engine::Template>(kTemplatePath);
    if (!source) {
      Debuger::LogError(std::string("GridExecuteEffect: the template ") + kTemplatePath + " is missing");
      return 0;
    }
    engine::GameObject& made = engine::Instantiate(*source, &icon);
    made.GetTransform().SetLocalPosition({0, 0, 0});
    made.GetTransform().SetLocalScale({1, 1, 1});
    effect_ = &made;
  }
  engine::GameObject* effect = effect_.Get();
  engine::GameObject* child = FirstChild(effect);
  if (child) child->SetActive(false);
  effect->SetActive(true);
  if (child) child->SetActive(true);
  const auto* animator = child ? child->GetComponent<engine::ui::Animator>() : nullptr;
  return animator && !animator->Clips().empty() ? animator->Clips().front().length : 0.0f;
}

void GridExecuteEffect::Hide() {
  engine::GameObject* effect = effect_.Get();
  // The handle is empty before the first successful Play, so Hide may be called at any time.
  if (!effect) return;
  if (engine::GameObject* child = FirstChild(effect)) child->SetActive(false);
  effect->SetActive(false);
}
