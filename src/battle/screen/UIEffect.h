#pragma once

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine::ui {
class Animator;
}

// Makes a one-shot effect remove itself: once the animation it watches has
// played through, it runs its callback (when an owner set one) and destroys
// its whole object. Skill effects carry it; the fighter view adds it to an
// effect whose template lacks it. Owned by its object; main thread.
class UIEffect : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Animator> animator;
  std::function<void()> callback;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIEffect>(*this); }

 protected:
  // Takes the animator of its own object, else the first among its children.
  void Awake() override;
  void Update() override;
};
