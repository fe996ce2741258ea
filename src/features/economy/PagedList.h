#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/QLScrollRect.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
}

// The horizontally paged list of the VIP and card windows with its two
// arrows: an arrow steps one page within the pages the list holds, and
// every scroll shows each arrow only where a neighbouring page exists. Kept
// by the window that wires it; main thread only.
class PagedList {
 public:
  engine::Handle<QLScrollRect> list;
  engine::Handle<engine::ui::Button> btnLeft;
  engine::Handle<engine::ui::Button> btnRight;

  // Once, after the window found the three controls.
  void Wire(engine::Object& owner);
  // Binds a fresh adapter: over the present pages when the list has some.
  void Show(const VirtualListView::AdapterPtr& adapter);
  // Puts the content on the page and shows the arrows for it.
  void ShowPage(int32_t page);
  // The same after 0.1 s, once the list has laid its pages out.
  engine::Routine ShowPageLater(int32_t page);
  void ShowArrows();
  // The pages the list's content holds.
  [[nodiscard]] int32_t Pages() const;

 private:
  void Step(int32_t step);
};

// The adapter base of both paged lists: one 500 by 800 page per row, made
// from the element template the first time a page is shown and kept in its
// view's tag; Fill draws a row on its element.
template <typename Row, typename Cell>
class RowPagesAdapter : public QLAdpater {
 public:
  RowPagesAdapter(std::vector<Row*> rows, std::string templatePath, std::string owner)
      : listData(std::move(rows)), templatePath_(std::move(templatePath)), owner_(std::move(owner)) {
    size = {500, 800};
    Count = static_cast<int>(listData.size());
  }

  ItemView& GetView(int index, ItemView& view) override {
    Cell* cell = CellOf<Cell>(view, templatePath_, owner_);
    if (cell && index >= 0 && static_cast<std::size_t>(index) < listData.size() && listData[index]) {
      Fill(*cell, *listData[index]);
    }
    return view;
  }

  std::vector<Row*> listData;

 protected:
  virtual void Fill(Cell& cell, const Row& row) = 0;

 private:
  std::string templatePath_;
  std::string owner_;
};
