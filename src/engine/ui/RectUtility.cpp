/*
 * Converts between screen points and rects by casting a ray along +z, with screen x and y used
 * directly as world x and y. The hit on the rect's plane is taken into local space, where the
 * containment test is a plain rectangle check, so rotated rects work too.
 */
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Where the pointer's ray starts, in front of every canvas.
constexpr float kRayStartZ = -100;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

std::optional<Vector3> ScreenRayOnPlane(Vector2 screenPoint, Vector3 planePoint, Vector3 planeNormal) {
  const Vector3 origin{screenPoint.x, screenPoint.y, kRayStartZ};
  const Vector3 direction{0, 0, 1};
  const float facing = Dot(direction, planeNormal);
  // A plane seen edge-on has no single hit point, and dividing by its near-zero facing would blow
  // up.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // For a plane at z 0 facing the ray this is 100 / 1 = 100, which lands the hit at z 0. A
  // negative distance means the plane lies behind the start.
  const float distance = Dot(planePoint - origin, planeNormal) / facing;
  if (distance < 0) return std::nullopt;
  return origin + direction * distance;
}

std::optional<Vector3> RectUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       Vector2 screenPoint) {
  const Vector3 normal = rect.Rotation().Rotate({0, 0, 1});
  return ScreenRayOnPlane(screenPoint, rect.Position(), normal);
}

std::optional<Vector2> RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       Vector2 screenPoint) {
  auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint);
  if (!world) return std::nullopt;
  return static_cast<Vector2>(rect.InverseTransformPoint(*world));
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
  // A ray that misses the plane counts as outside.
  return local && rect.GetRect().Contains(*local);
}

Rect RectUtility::ScreenRect(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  Vector2 min{corners[0].x, corners[0].y};
  Vector2 max = min;
  // A rotated rect yields the upright box around its four corners, which is larger than the rect
  // itself.
  for (const Vector3& corner : corners) {
    min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
    max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 RectUtility::ScreenCenter(const RectTransform& rect) {
  const Rect local = rect.GetRect();
  return static_cast<Vector2>(rect.TransformPoint(Vector3(local.center())));
}

}  // namespace engine::ui
