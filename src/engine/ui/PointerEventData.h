#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {

// One object under the pointer, as the raycast found it.
struct RaycastResult {
  Handle<GameObject> gameObject;
  int sortingOrder = 0;  // of the canvas the graphic is drawn in
  int depth = 0;         // draw order within it; higher is drawn later (on top)
  Vector2 screenPosition;
  [[nodiscard]] bool IsValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

// The state of the pointer as the event system hands it to handlers. A touch
// counts as the left (primary) button. Click times are unscaled seconds since
// start-up, so the battle speed never turns two slow taps into a double tap.
// The event system owns it; handlers read it during the call only.
struct PointerEventData {
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  PointerButton button = PointerButton::Left;
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  // Set by a handler to tell the event system the event was dealt with.
  bool used = false;

  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<GameObject>> hovered;

  [[nodiscard]] bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
  [[nodiscard]] bool IsPrimary() const { return button == PointerButton::Left; }
};

}  // namespace engine::ui
