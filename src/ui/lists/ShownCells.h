#pragma once

#include <vector>

#include "ui/lists/ScrollListView.h"
#include "ui/lists/VirtualListView.h"

// The display components a virtualised list has bound to the items it
// shows, in item order; items whose view holds no component of that type
// (or that a shrinking refresh hid) are skipped. What a window reads when it
// redraws a row in place. Main thread.
template <typename Cell>
[[nodiscard]] std::vector<Cell*> ShownCells(const VirtualListView* list) {
  std::vector<Cell*> cells;
  if (!list) return cells;
  for (const VirtualListView::ItemContainer* container : list->Containers()) {
    if (!container->go || !container->go->ActiveSelf() || !container->view) continue;
    if (auto* cell = dynamic_cast<Cell*>(container->view->Tag.Get())) cells.push_back(cell);
  }
  return cells;
}
