#pragma once

#include <optional>

#include "engine/RectTransform.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Shared by the slider and the scrollbar: placing a handle or fill along one
// axis of their parent, and reading the pointer's place along that axis.

// Anchors a rect to span [from, to] of its parent on the axis (the other
// axis spans the whole parent), with no size delta on that axis.
void SpanAlongAxis(RectTransform& rect, int axis, float from, float to);

// The pointer's position along the axis of `track` as a fraction 0..1 of its
// length, less `grabOffset` (pixels); empty when it cannot be projected.
[[nodiscard]] std::optional<float> TrackFraction(const RectTransform& track, int axis, Vector2 screenPoint,
                                                 float grabOffset = 0);

}  // namespace engine::ui
