#pragma once

#include <vector>

#include "app/BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine::ui {
class ParticleSystem;
}

// The particle burst shown where a press lands on the UI: the effect
// template "Art/Effect/Click/Click", made once by the window manager under
// the UI root's "Effect" node and replayed at every press. Main thread.
class ClickEffect : public BaseBehaviour {
 public:
  std::vector<engine::Handle<engine::ui::ParticleSystem>> listallparticle;

  // Stops every particle system, then plays every one, in list order.
  void RestartEffect();
  // Moves the effect to a local position and shows it in the child "Text"
  // for one second.
  void ShowPos(engine::Vector2 pos);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // Gathers the particle systems of the object, its children and their
  // children, each child followed by its own.
  void Start() override;

 private:
  engine::Routine ClearPosText();
};
