/*
 * Scrolls horizontally one page per drag. While dragging, CalculateOffset records the direction;
 * after release it turns ShowIndex by at most one, and on later calls it returns the offset that
 * brings that page into place.
 */
#include "ui/lists/KVSScrollRect.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/PropertyReader.h"
#include "engine/ui/TemplateProperties.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// A drag that never carried the content this far from its start turns no page.
constexpr float kTurnDistance = 50;
}  // namespace

// m_FollowMove still points at the source's rect here until RemapReferences replaces it.
KVSScrollRect::KVSScrollRect(const KVSScrollRect& other)
    : ScrollViewCore(other),
      ShowIndex(other.ShowIndex),
      NoScroll(other.NoScroll),
      CanScroll(other.CanScroll),
      m_FollowMove(other.m_FollowMove) {}

void KVSScrollRect::OnEnable() {
  ScrollViewCore::OnEnable();
  ShowIndex = 1;
}

Vector2 KVSScrollRect::CalculateOffset(Vector2 delta) {
  const Vector2 edge = EdgeOffset(delta);
  const int children = ContentChildCount();
  if (m_Dragging && children >= 2 && m_Horizontal && delta.x != 0) {
    moveDirection = delta;
    if (std::fabs(ContentLocalX() - beginDragX) < kTurnDistance) moveDirection = {};
  }
  if (children < 2 || m_Dragging || !m_Horizontal) return edge;
  const float spacing = PageSpacing();
  if (moveDirection.x == 0) {
    // With pages removed under a late page there is nothing to settle on.
    if (ShowIndex < 0 || ShowIndex >= children) return edge;
    const float pageX = m_Content->GetChild(ShowIndex)->LocalPosition().x;
    if (NoScroll) {
      // Jumps straight to the page, so no offset is left to apply.
      m_Content->SetLocalPosition(Vector3{-pageX, 0, 0});
      return {};
    }
    // For a page at 600 the content belongs at -600; from -550 the offset is -50.
    return {-(ContentLocalX() + pageX), 0};
  }
  Vector2 result = edge;
  // Turns stop one short of either end: with 5 children ShowIndex stays within 1 to 3.
  if (moveDirection.x < 0 && ShowIndex < children - 2) {
    ++ShowIndex;
    result = {spacing, 0};
  } else if (moveDirection.x > 0 && ShowIndex >= 2) {
    --ShowIndex;
    result = {-spacing, 0};
  }
  // Cleared so that one drag turns one page at most; the next call settles on ShowIndex.
  moveDirection = {};
  return result;
}

void KVSScrollRect::OnContentMoved() {
  if (m_FollowMove && m_Content) m_FollowMove->SetLocalPosition(m_Content->LocalPosition());
}

void KVSScrollRect::LoadProperties(const engine::PropertyReader& properties) {
  ScrollViewCore::LoadProperties(properties);
  if (auto rect = engine::ui::ReadComponentRef<engine::RectTransform>(properties, "followMove")) m_FollowMove = rect;
  NoScroll = properties.Bool("NoScroll", NoScroll);
  CanScroll = properties.Bool("CanScroll", CanScroll);
}

void KVSScrollRect::RemapReferences(const engine::CloneMap& map) {
  ScrollViewCore::RemapReferences(map);
  map.Remap(m_FollowMove);
}
