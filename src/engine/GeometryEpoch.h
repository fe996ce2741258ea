#pragma once

#include <cstdint>

namespace engine::detail {

// Moves on with every change of where anything lies: a transform's local
// values, a rect's anchors, pivot or size, an object's parent. Values worked
// out from the hierarchy (a rect's rectangle) are kept until it moves on, so
// a frame in which nothing moved works nothing out twice. Main thread only.
inline uint64_t geometryEpoch = 1;
inline void NoteGeometry() { ++geometryEpoch; }

}  // namespace engine::detail
