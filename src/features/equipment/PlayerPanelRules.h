#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/AttributeMap.h"

class EquipSvrData;
class EquipTeamData;

// The character panel's decisions apart from its controls: what each of the
// fourteen slots of a loadout shows, the loadout's power, the twelve
// attribute lines and the suit-bonus tips. Reads the store and the tables;
// changes nothing. Main thread.
namespace PlayerPanelRules {

inline constexpr int32_t kSlots = 14;
inline constexpr int32_t kAttributeLines = 12;

// The slot's node below the panel's centre: slots 0 to 7 are the equipment,
// 8 and 9 the wing row, 10 to 13 the magic row.
[[nodiscard]] std::string SlotNodePath(int32_t slot);

// The attribute id line 1 to 12 shows: 1 to 8, then 23 (HP recovery), then
// 9, 10 and 11 (the drop, coin and experience rates).
[[nodiscard]] int32_t AttributeLineId(int32_t line);
// Lines 1 to 9 show the value; lines 10 to 12 (v + 10000) / 100 truncated
// and "%", so a rate of 5000 reads 150%. A missing id is an empty line 1 to
// 8 and "0" on lines 9 to 12.
[[nodiscard]] std::string AttributeLineText(int32_t line, const AttributeMap& attributes);

// The active suit bonuses of a loadout, summed per attribute in the order
// they first appear: each suit's bonuses whose piece count the loadout
// reaches. Suits without a row add nothing.
[[nodiscard]] AttributeMap SuitBonuses(const EquipTeamData& loadout);

// What one slot shows: the worn piece (a stored record, or nothing for an
// empty slot or one whose id has no record), its better mark, or the empty
// slot's red dot.
struct SlotState {
  const EquipSvrData* worn = nullptr;
  bool better = false;
  bool redDot = false;
};
struct LoadoutView {
  std::array<SlotState, kSlots> slots{};
  // The worn pieces' scores plus the suit bonuses' score.
  int32_t power = 0;
};
// The loadout's slots and power for a player of that level; without a
// loadout every slot is empty and the power 0.
[[nodiscard]] LoadoutView ShowLoadout(const EquipTeamData* loadout, int32_t playerLevel);

// A piece in no loadout of the worn piece's position that the player can
// wear and that beats it by level, then quality, then score.
[[nodiscard]] bool HasBetterPiece(const EquipSvrData& worn, int32_t playerLevel);
// A piece in no loadout of that position (1 to 14) that the player can wear.
[[nodiscard]] bool HasUsablePiece(int32_t position, int32_t playerLevel);
// A piece in no loadout of that position, wearable or not: what the slot's
// change list would offer.
[[nodiscard]] bool HasSparePiece(int32_t position);

// One tip per active bonus of the loadout with an attribute row, in suit and
// bonus order: text 10021 with the attribute's name and value; the coin and
// experience rates (10 and 11) read as percentages.
[[nodiscard]] std::vector<std::string> SuitTips(const EquipTeamData& loadout);

}  // namespace PlayerPanelRules
