/*
 * Supplies the steps of the lists' visibility check and their size and time rules. A pivot becomes
 * fractions, the fractions become local corners, and those corners, once in world space, are
 * tested against the list's box. Apart from the timer, which keeps its state between calls,
 * results depend on the arguments alone.
 */
#include "ui/lists/ListGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Transform.h"

using engine::Vector2;
using engine::Vector3;

ListBox ListBoxInWorld(const engine::Transform& list, float width, float height) {
  const float halfW = width / 2;
  const float halfH = height / 2;
  const std::array<Vector3, 4> local = {Vector3{-halfW, halfH, 0}, Vector3{halfW, halfH, 0},
                                        Vector3{-halfW, -halfH, 0}, Vector3{halfW, -halfH, 0}};
  // The box starts inside out, so the first corner replaces both bounds.
  ListBox box{{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
              {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}};
  for (const Vector3& point : local) {
    const Vector3 world = list.TransformPoint(point);
    box.mMin = {std::min(box.mMin.x, world.x), std::min(box.mMin.y, world.y)};
    box.mMax = {std::max(box.mMax.x, world.x), std::max(box.mMax.y, world.y)};
  }
  return box;
}

bool CornersOverlapBox(const ListBox& box, const std::array<Vector3, 4>& corners) {
  Vector2 min = static_cast<Vector2>(corners[0]);
  Vector2 max = min;
  for (const Vector3& corner : corners) {
    min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
    max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
  }
  return !(max.x < box.mMin.x || max.y < box.mMin.y || min.x > box.mMax.x || min.y > box.mMax.y);
}

Vector2 PivotOffsetOf(ListRectPivot pivot) {
  const int index = static_cast<int>(pivot);
  const int column = index % 3;
  const int row = index / 3;
  // Pivots are numbered row by row from the top left: Right (5) is column 2, row 1, which gives
  // {1, 0.5}.
  return {column * 0.5f, 1 - row * 0.5f};
}

std::array<Vector3, 4> ListRectLocalCorners(Vector2 pivotOffset, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float left = -pivotOffset.x * w;
  const float bottom = -pivotOffset.y * h;
  return {Vector3{left, bottom, 0}, Vector3{left, h + bottom, 0}, Vector3{w + left, h + bottom, 0},
          Vector3{w + left, bottom, 0}};
}

int32_t TruncateItemSize(float size) {
  // Converting an out-of-range float is undefined in C++; the engine's
  // conversion gives the smallest integer there, which the size rule then
  // turns into 2.
  constexpr float kLimit = 2147483648.0f;
  // The test is negated so that NaN, which fails both comparisons, also ends here.
  if (!(size > -kLimit && size < kLimit)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(size);
}

int32_t ClampItemSize(int32_t size) { return size < 3 ? 2 : size; }

float RealTimeDelta::Step(float now) {
  mRt = now;
  // The first call only sets the starting point, so time before it is not counted.
  if (!mTimeStarted) {
    mTimeStart = mRt;
    mTimeDelta = 0;
    mTimeStarted = true;
    return 0;
  }
  // A clock that steps back adds nothing.
  mActual += std::max(0.0f, mRt - mTimeStart);
  // nearbyint rounds halves to the even neighbour in the default mode.
  const float delta = std::nearbyint(mActual * 1000) * 0.001f;
  mTimeDelta = delta;
  // The carry can be negative: 0.0166 s rounds to 0.017 and leaves -0.0004 for the next call.
  mActual -= delta;
  float result = delta;
  // Time above the cap is dropped, since the carry has already lost the whole delta: 2.5 s returns
  // 1.
  if (delta > 1) {
    mTimeDelta = 1;
    result = 1;
  }
  mTimeStart = mRt;
  return result;
}
