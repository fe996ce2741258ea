#pragma once

#include "engine/RectTransform.h"

namespace engine::ui {

// The sizes a rect asks of its layout group, from the layout elements on its
// object (texts, images, layout elements, groups): per axis (0 width, 1
// height) the highest priority with a non-negative opinion wins, and among
// equals the largest. Preferred is never below minimum; without any opinion
// all three are 0.
class LayoutUtility {
 public:
  [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
  [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
  [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine::ui
