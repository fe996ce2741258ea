/*
 * Converts between fractions of a track and its geometry on one axis. A pair of fractions becomes
 * anchors, and a screen point becomes a clamped fraction through the track's local rectangle.
 */
#include "engine/ui/TrackMath.h"

#include <algorithm>

#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollMath.h"

namespace engine::ui {

void SpanAlongAxis(RectTransform& rect, int axis, float from, float to) {
  Vector2 anchorMin = rect.AnchorMin();
  Vector2 anchorMax = rect.AnchorMax();
  AxisRef(anchorMin, axis) = from;
  AxisRef(anchorMax, axis) = to;
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
}

std::optional<float> TrackFraction(const RectTransform& track, int axis, Vector2 screenPoint, float grabOffset) {
  auto local = RectUtility::ScreenPointToLocalPointInRectangle(track, screenPoint);
  if (!local) return std::nullopt;
  const Rect rect = track.GetRect();
  const float length = Axis(rect.size(), axis);
  // Written as a negation so that a NaN length is turned away together with zero.
  if (!(length > 0)) return std::nullopt;
  const float position = Axis(*local, axis) - Axis(rect.min(), axis) - grabOffset;
  // With a local minimum of -50, a length of 200, a pointer at 30 and no grab offset, 80 / 200
  // gives 0.4.
  return std::clamp(position / length, 0.0f, 1.0f);
}

}  // namespace engine::ui
