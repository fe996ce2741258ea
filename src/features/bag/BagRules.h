#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs/ePopupType.h"

class EquipSvrData;
class ItemSvrData;

// The bag window's decisions over the store: which records each tab lists
// and in which order, the capacity line, and which pieces the one-key
// decomposition takes. The records returned are the store's, valid until
// the store changes; callers copy what they keep. Main thread (the store is
// main-thread only).
namespace BagRules {

inline constexpr int32_t kEquipTab = 1;
inline constexpr int32_t kItemTab = 2;

// Three-way orders (below 0: a first), total, so that sorting with them is
// defined. Equipment: level, quality, score and recast level, each higher
// first; then the slot of the template, higher first; then the template id
// and the record id, lower first.
[[nodiscard]] int32_t CompareEquip(const EquipSvrData& a, const EquipSvrData& b);
// Items: the row's bag order lower first, its quality higher first, then
// the item table id lower first.
[[nodiscard]] int32_t CompareItem(const ItemSvrData& a, const ItemSvrData& b);

// The equipment tab: every piece placed in no loadout (whether or not the
// loadout is in use), in CompareEquip order.
[[nodiscard]] std::vector<const EquipSvrData*> EquipList();
// The item tab: every stack, in CompareItem order.
[[nodiscard]] std::vector<const ItemSvrData*> ItemList();
// "<listed>/<bag capacity>", the capacity being the text of constant 16.
[[nodiscard]] std::string CapacityText(std::size_t listed);

// Whether the seven choices take a piece of that quality and star count:
// choices 1 to 5 are qualities 1 to 5, choices 5 to 7 quality 6 with 0, 1
// and 2 stars. A quality outside 1 to 6 or a negative star count has no
// choice and is never taken (logged once per run).
[[nodiscard]] bool IsChosen(int32_t quality, int32_t star, const DecomposeFlags& choose);
// The level the saved filter stands for, 0 for any level; a saved index
// outside the filter list counts as its nearest entry (logged).
[[nodiscard]] int32_t SavedLevelFilter();
// The pieces the one-key decomposition takes, in table order: chosen by
// quality and stars, of exactly the level (any when 0), placed in no
// loadout, with a template row that is not a magic treasure, medal or wing,
// not locked and never strengthened.
[[nodiscard]] std::vector<int32_t> DecomposeIds(const DecomposeFlags& choose, int32_t level);

}  // namespace BagRules
