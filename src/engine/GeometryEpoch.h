#pragma once

#include <cstdint>

namespace engine::detail {

// Moves on with every change of where anything lies: a transform's local
// values, a rect's anchors, pivot or size, an object's parent. Each
// transform keeps the value at its own last change (Transform::MovedAt), so
// a value worked out from the hierarchy (a rect's rectangle, its corners on
// screen) holds while neither the transform nor any of its parents has
// changed since: a frame in which something moved elsewhere works out
// nothing here again. Main thread only.
inline uint64_t geometryEpoch = 1;
inline uint64_t NoteGeometry() { return ++geometryEpoch; }

// A value kept for a transform: when it was worked out, and the epoch at
// which it was last found to hold (so a second look in the same epoch is
// free).
struct GeometryStamp {
  uint64_t computedAt = 0;
  uint64_t checkedAt = 0;

  void Computed() { computedAt = checkedAt = geometryEpoch; }
};

}  // namespace engine::detail
