#pragma once

#include "ui/lists/VirtualListView.h"

// The page-snapping twin of ScrollListView, for the VIP and card windows:
// one large page per item side by side; after a horizontal drag it settles
// on the next, the previous or the same page. Its containers are all named
// "Rect" and carry a QLRect. The windows step pages by changing ShowIndex
// (from 1) and follow the value-changed event to show their arrows. A UI
// component placed by window templates; main thread only.
class QLScrollRect final : public VirtualListView {
 public:
  QLScrollRect() : VirtualListView(ScrollViewPolicy::PageList()) {}
  QLScrollRect(const QLScrollRect&) = default;

  // The last drag step remembered for the page decision.
  engine::Vector2 moveDirection;
  // The page shown, counted from 1.
  int32_t ShowIndex = 1;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<QLScrollRect>(*this);
  }

 protected:
  engine::Vector2 CalculateOffset(engine::Vector2 delta) override;
  [[nodiscard]] std::string ContainerName(int /*index*/) const override { return "Rect"; }
  ListRect& AddContainerRect(engine::GameObject& object) override { return object.AddComponent<QLRect>(); }
};
