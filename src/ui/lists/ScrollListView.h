#pragma once

#include "ui/lists/VirtualListView.h"

// The scrolling list of the list windows (dungeon, bag, pets, handbook,
// achievements): a virtualised list whose containers are named by their item
// index and carry a URect, with the plain edge offset and no paging. A UI
// component placed by window templates (same properties as the scroll core);
// main thread only.
class ScrollListView final : public VirtualListView {
 public:
  ScrollListView() : VirtualListView(ScrollViewPolicy::List()) {}
  ScrollListView(const ScrollListView&) = default;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<ScrollListView>(*this);
  }

 protected:
  [[nodiscard]] std::string ContainerName(int index) const override { return std::to_string(index); }
  ListRect& AddContainerRect(engine::GameObject& object) override { return object.AddComponent<URect>(); }
};
