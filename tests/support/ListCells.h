#pragma once

#include <cstddef>
#include <vector>

#include "ui/lists/VirtualListView.h"

namespace testsupport {

// The display components a virtualised list has bound to its shown
// containers, in item order; containers without a bound view of that type
// are skipped.
template <typename Cell>
[[nodiscard]] std::vector<Cell*> ListCells(const VirtualListView* list) {
  std::vector<Cell*> cells;
  for (std::size_t i = 0; list && i < list->ContainerCount(); ++i) {
    const auto* container = list->ContainerAt(i);
    if (!container->go || !container->go->ActiveSelf() || !container->view) continue;
    if (auto* cell = dynamic_cast<Cell*>(container->view->Tag.Get())) cells.push_back(cell);
  }
  return cells;
}

}  // namespace testsupport
