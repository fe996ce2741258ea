#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/WindowID.h"

class ItemCsvData;
class StageCsvData;

// Where an item drops, read from its table row: one [stage id, monster id]
// pair per group of its source cell, and the window each source leads to.
// Pure; any thread.
namespace DropSourceRules {

struct DropSource {
  int32_t stageId = 0;
  int32_t monsterId = 0;
  friend bool operator==(const DropSource&, const DropSource&) = default;
};

// The pairs in the cell's order. An empty cell and "0" hold none; a group
// without both ids is logged with the item's id and left out.
[[nodiscard]] std::vector<DropSource> SourcesOf(const ItemCsvData& row);

// The boss window's tabs.
inline constexpr int32_t kDemonTab = 1;
inline constexpr int32_t kSpreadTab = 2;

// What a source's Go opens for its stage.
struct Destination {
  WindowID window = WindowID::CharpterWindow;
  // The boss window's tab; 0 for the chapter window.
  int32_t bossTab = 0;
  friend bool operator==(const Destination&, const Destination&) = default;
};
// A demon or spread boss is fought from the boss window, on its own tab; a
// stage of any other kind is shown in its chapter. The chapter window lists
// the adventure chapters only, so a boss stage there would show the first
// chapter, which is no way to the boss.
[[nodiscard]] Destination DestinationOf(const StageCsvData& stage);

}  // namespace DropSourceRules
