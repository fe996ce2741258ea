/*
 * Start gathers the particle systems into a list that RestartEffect replays, and ShowPos moves the
 * effect and writes its position into a label that a routine empties a second later.
 */
#include "ui/windows/ClickEffect.h"

#include "app/TextFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace {

engine::ui::Text* PosText(engine::Transform& root) {
  engine::Transform* node = root.Find("Text");
  return node ? node->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void ClickEffect::Start() {
  listallparticle.clear();
  const auto add = [this](engine::Transform& node) {
    if (auto* particles = node.GetGameObject().GetComponent<engine::ui::ParticleSystem>()) {
      listallparticle.emplace_back(particles);
    }
  };
  engine::Transform& self = CachedTransform();
  add(self);
  for (int i = 0; i < self.ChildCount(); ++i) {
    engine::Transform& child = *self.GetChild(i);
    add(child);
    for (int j = 0; j < child.ChildCount(); ++j) add(*child.GetChild(j));
  }
}

void ClickEffect::RestartEffect() {
  for (const auto& particles : listallparticle) {
    if (auto* system = particles.Get()) system->Stop();
  }
  // A separate pass, so that every system has stopped before the first one plays again.
  for (const auto& particles : listallparticle) {
    if (auto* system = particles.Get()) system->Play();
  }
}

void ClickEffect::ShowPos(engine::Vector2 pos) {
  // Cancels the clearing still pending from an earlier call. With calls at 0 s and 0.6 s the text
  // goes at 1.6 s; without this the first routine would blank it at 1 s.
  StopAllRoutines();
  CachedTransform().SetLocalPosition({pos.x, pos.y, 0});
  if (engine::ui::Text* text = PosText(CachedTransform())) text->SetText(TextFormat::FormatArgs("({0},{1})", pos.x, pos.y));
  StartRoutine(ClearPosText());
}

engine::Routine ClickEffect::ClearPosText() {
  co_await engine::WaitForSeconds(1);
  if (engine::ui::Text* text = PosText(CachedTransform())) text->SetText("");
}

std::unique_ptr<engine::Component> ClickEffect::Clone() const {
  auto copy = std::make_unique<ClickEffect>(*this);
  // The copied handles refer to the original's particle systems; the copy gathers its own in
  // Start.
  copy->listallparticle.clear();
  return copy;
}
