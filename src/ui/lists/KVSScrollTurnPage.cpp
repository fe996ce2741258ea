/*
 * Adds the page decision to the shared scrolling: during a drag the offset call remembers the
 * latest horizontal step, and the first call after release spends it on one turn of ShowIndex. The
 * content itself gets the plain edge offset throughout.
 */
#include "ui/lists/KVSScrollTurnPage.h"

#include <cmath>

#include "engine/PropertyReader.h"

using engine::Vector2;

namespace {
constexpr float kTurnDistance = 40;
}  // namespace

void KVSScrollTurnPage::OnEnable() {
  ScrollViewCore::OnEnable();
  ShowIndex = 1;
}

Vector2 KVSScrollTurnPage::CalculateOffset(Vector2 delta) {
  // The content is never moved to a page: the counter only follows the drags.
  const Vector2 edge = EdgeOffset(delta);
  if (!m_Horizontal) return edge;
  if (m_Dragging) {
    if (delta.x != 0) {
      moveDirection = delta;
      // Content dragged from 100 to 70 has gone 30 units, so the pending turn is cleared.
      if (std::fabs(ContentLocalX() - beginDragX) < kTurnDistance) moveDirection = {};
    }
  } else if (moveDirection.x != 0) {
    if (moveDirection.x < 0 && ShowIndex < ShowIndexMax) {
      ++ShowIndex;
    } else if (moveDirection.x > 0 && ShowIndex > 0) {
      --ShowIndex;
    }
    moveDirection = {};
  }
  return edge;
}

void KVSScrollTurnPage::LoadProperties(const engine::PropertyReader& properties) {
  ScrollViewCore::LoadProperties(properties);
  ShowIndexMax = properties.Int("ShowIndexMax", ShowIndexMax);
}
