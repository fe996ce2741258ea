#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine::ui {

// Screen points and rects. Canvases draw in screen space, so a world unit is
// a screen pixel and the pointer's ray runs straight into the screen (along
// +z). A rect turned edge-on to the screen cannot be hit: those conversions
// fail.
class RectUtility {
 public:
  // The point of the rect's plane under the screen point, in world space.
  [[nodiscard]] static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                 Vector2 screenPoint);
  // The same in the rect's own space (its pivot at the origin).
  [[nodiscard]] static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                 Vector2 screenPoint);
  // Edges count as inside.
  [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
  // The screen box around the rect's four corners.
  [[nodiscard]] static Rect ScreenRect(const RectTransform& rect);
  [[nodiscard]] static Vector2 ScreenCenter(const RectTransform& rect);
};

// Where a ray along +z from a screen point meets a plane; empty when the
// plane is edge-on or lies behind the ray's start.
[[nodiscard]] std::optional<Vector3> ScreenRayOnPlane(Vector2 screenPoint, Vector3 planePoint, Vector3 planeNormal);

}  // namespace engine::ui
