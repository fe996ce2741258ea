#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
}
class RewardIconPool;
class StageCsvData;

// What the dungeon list items and the entry popup share about entering a
// dungeon: its ticket and the tickets an entry takes, the most runs of a
// series at the player's VIP level, the tip for too few tickets, and the
// drop preview's cells. Reads the store; main thread.
namespace DungeonEntry {

constexpr int32_t kNotEnoughText = 10028;
constexpr int32_t kNoneLeftText = 10027;

// The ticket item (the first `cost` entry) and the tickets one entry takes
// (the second); 0 for an entry the row lacks, which is logged once per row.
[[nodiscard]] int32_t TicketOf(const StageCsvData& row);
[[nodiscard]] int32_t TicketsPerEntry(const StageCsvData& row);
// M: the player's VIP level's extra runs plus the base.
[[nodiscard]] int32_t MaxRuns();
// The toast "<ticket> 不足".
void ShowNotEnough(const StageCsvData& row);
// The hidden developer modes enter with every ticket held.
[[nodiscard]] bool HiddenModesOn();

// One cell per item id of the row's drop preview, without counts, tappable
// for the item's detail, under content; the pool's further cells hidden.
void ShowDropPreview(RewardIconPool& pool, engine::RectTransform* content, const std::vector<int32_t>& itemIds);

}  // namespace DungeonEntry
