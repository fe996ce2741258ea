#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Transform;
}

// The short effect a development window plays on the developed piece's icon
// after a successful reply ("Art/Effect/UI/ef_GridExecute"): made under the
// icon on first use and kept, restarted on each play by hiding its first
// child, showing the effect and showing the child again. The window waits for
// the length of that child's first animation clip, then hides both. The
// window that holds it owns it through its scene tree; main thread.
class GridExecuteEffect {
 public:
  static constexpr const char* kTemplatePath = "Art/Effect/UI/ef_GridExecute";

  // Plays the effect under the icon, making it when missing, and gives the
  // seconds to wait; 0 when the template is missing (logged) or its child
  // has no clip, so the result is not held up.
  float Play(engine::Transform& icon);
  void Hide();

  [[nodiscard]] engine::GameObject* Effect() const { return effect_.Get(); }

 private:
  engine::Handle<engine::GameObject> effect_;
};
