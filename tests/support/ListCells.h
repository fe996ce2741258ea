#pragma once

#include <vector>

#include "ui/lists/ShownCells.h"

namespace testsupport {

// The display components a virtualised list has bound to its shown items,
// in item order.
template <typename Cell>
[[nodiscard]] std::vector<Cell*> ListCells(const VirtualListView* list) {
  return ShownCells<Cell>(list);
}

}  // namespace testsupport
