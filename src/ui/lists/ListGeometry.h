#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class Transform;
}

// The arithmetic of the virtualised lists, kept free of scene objects so the
// visible-range rule can be checked case by case.

// A world-space box: the list's own rect, taken as centred on its origin.
struct ListBox {
  engine::Vector2 mMin;
  engine::Vector2 mMax;
};

// The box of a w-by-h rect centred on the list object's origin, in world
// space, whatever the rect's pivot.
[[nodiscard]] ListBox ListBoxInWorld(const engine::Transform& list, float width, float height);

// Whether the bounding box of four world corners overlaps the list's box. A
// rect that only touches an edge counts as inside.
[[nodiscard]] bool CornersOverlapBox(const ListBox& box, const std::array<engine::Vector3, 4>& corners);

// Which point of a container's rect sits on its object's origin.
enum class ListRectPivot {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8
};

// The pivot as fractions of width (x) and height (y) from the bottom left.
[[nodiscard]] engine::Vector2 PivotOffsetOf(ListRectPivot pivot);

// The corners of a w-by-h rect around its pivot, in its own space: bottom
// left, top left, top right, bottom right.
[[nodiscard]] std::array<engine::Vector3, 4> ListRectLocalCorners(engine::Vector2 pivotOffset, int width, int height);

// A size as a container's rect stores it: truncated toward zero (what cannot
// be held in 32 bits, infinities and NaN included, reads as the smallest
// integer), then anything below 3 becomes 2.
[[nodiscard]] int32_t TruncateItemSize(float size);
[[nodiscard]] int32_t ClampItemSize(int32_t size);

// Real time between calls, in whole milliseconds, at most one second. The
// remainder below a millisecond is carried to the next call.
struct RealTimeDelta {
  float mRt = 0;
  float mTimeStart = 0;
  float mTimeDelta = 0;
  float mActual = 0;
  bool mTimeStarted = false;

  // now: real seconds since start-up.
  float Step(float now);
};
