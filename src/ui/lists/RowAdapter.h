#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/lists/BaseAdpater.h"

// The adapter of a list whose rows are one element template of one size: the
// row's element is made from the template into the pooled view the first
// time (kept in its tag), and the window's draw fills it from the item at the
// index whenever the row comes on screen or the list is refreshed. What the
// rows show is the window's; the draw must not keep the element beyond the
// call, as the element passes from item to item. Owned by the window that
// made it and shared with its list; main thread only.
template <typename Cell>
class RowAdapter final : public BaseAdpater {
 public:
  using Draw = std::function<void(Cell& cell, int index)>;

  RowAdapter(int count, engine::Vector2 rowSize, std::string templatePath, std::string owner, Draw draw)
      : templatePath_(std::move(templatePath)), owner_(std::move(owner)), draw_(std::move(draw)) {
    Count = count < 0 ? 0 : count;
    size = rowSize;
  }

  ItemView& GetView(int index, ItemView& view) override {
    Cell* cell = CellOf<Cell>(view, templatePath_, owner_);
    if (cell && index >= 0 && index < Count && draw_) draw_(*cell, index);
    return view;
  }

 private:
  std::string templatePath_;
  std::string owner_;
  Draw draw_;
};
