#include "ui/lists/QLScrollRect.h"

#include <cmath>

using engine::Vector2;

namespace {
// A drag that never carried the content this far from its start turns no page.
constexpr float kTurnDistance = 50;
}  // namespace

Vector2 QLScrollRect::CalculateOffset(Vector2 delta) {
  const Vector2 edge = EdgeOffset(delta);
  const int pages = ContentChildCount();
  const bool horizontalList = m_Horizontal;
  if (m_Dragging && pages >= 2) {
    if (horizontalList) {
      if (delta.x != 0) {
        moveDirection = delta;
        if (std::fabs(ContentLocalX() - beginDragX) < kTurnDistance) moveDirection = {};
      }
    } else if (m_Vertical && delta.y != 0) {
      moveDirection = delta;
    }
  }
  if (pages < 2 || m_Dragging || !horizontalList) return edge;
  const float spacing = PageSpacing();
  if (moveDirection.x == 0) return {-(ContentLocalX() + spacing * static_cast<float>(ShowIndex - 1)), 0};
  // For the one frame of the turn the offset is a page spacing toward the
  // page left behind (+spacing when turning forward), as these windows have
  // always moved; from the next frame the spring pulls to the new page.
  Vector2 result = edge;
  if (moveDirection.x < 0 && ShowIndex < pages) {
    ++ShowIndex;
    result = {spacing, 0};
  } else if (moveDirection.x > 0 && ShowIndex > 1) {
    --ShowIndex;
    result = {-spacing, 0};
  }
  moveDirection = {};
  return result;
}
