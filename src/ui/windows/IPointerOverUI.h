#pragma once

#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {
class Canvas;
}

// Whether the pointer is over the UI; the check also feeds the repeated-tap
// detector with presses on the centre of the shown result window. One shared
// instance, made on first use. Main thread.
class IPointerOverUI {
 public:
  [[nodiscard]] static IPointerOverUI& Instance();

  // Raycasts all UI at the current pointer position.
  [[nodiscard]] bool IsPointerOverUIObject();
  // Raycasts only what the canvas draws, at a screen position.
  [[nodiscard]] bool IsPointerOverUIObject(const engine::ui::Canvas& canvas, engine::Vector2 screenPosition);

  // The topmost hit is a part of the result window's centre area: its
  // grandparent is "Center" and its great-grandparent "p_FightResultWindow".
  [[nodiscard]] static bool IsResultCentreHit(const engine::ui::RaycastResult& hit);
};
