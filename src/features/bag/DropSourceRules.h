#pragma once

#include <cstdint>
#include <vector>

class ItemCsvData;

// Where an item drops, read from its table row: one [stage id, monster id]
// pair per group of its source cell. Pure; any thread.
namespace DropSourceRules {

struct DropSource {
  int32_t stageId = 0;
  int32_t monsterId = 0;
  friend bool operator==(const DropSource&, const DropSource&) = default;
};

// The pairs in the cell's order. An empty cell and "0" hold none; a group
// without both ids is logged with the item's id and left out.
[[nodiscard]] std::vector<DropSource> SourcesOf(const ItemCsvData& row);

}  // namespace DropSourceRules
