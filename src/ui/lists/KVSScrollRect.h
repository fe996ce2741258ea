#pragma once

#include "ui/lists/ScrollViewCore.h"

// A scroll view whose content holds pages side by side (children 1 to
// count - 2 can be shown; the first and last are spacers). After each drag
// it settles on a page, one further when the drag went far enough; it can
// move a follower rect with the content, and CanScroll turns user scrolling
// off. A UI component placed by window templates; main thread only.
//
// Template properties, beyond the scroll core's: "followMove" (path),
// "NoScroll", "CanScroll".
class KVSScrollRect final : public ScrollViewCore {
 public:
  KVSScrollRect() : ScrollViewCore(ScrollViewPolicy::Paging()) {}
  KVSScrollRect(const KVSScrollRect& other);

  [[nodiscard]] engine::RectTransform* FollowMove() const { return m_FollowMove.Get(); }
  void SetFollowMove(engine::RectTransform* follower) { m_FollowMove = follower; }

  // The pending page turn: the trial delta of the last drag step, or zero.
  engine::Vector2 moveDirection;
  // The child index of the page shown.
  int32_t ShowIndex = 1;
  // Settle on a page at once (true) or through the spring (false).
  bool NoScroll = true;
  bool CanScroll = true;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<KVSScrollRect>(*this);
  }
  void LoadProperties(const engine::PropertyReader& properties) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  engine::Vector2 CalculateOffset(engine::Vector2 delta) override;
  [[nodiscard]] bool UserScrollAllowed() const override { return CanScroll; }
  void OnContentMoved() override;

 private:
  engine::Handle<engine::RectTransform> m_FollowMove;
};
