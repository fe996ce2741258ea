/*
 * Works out what the character panel shows, from the stored loadout and pieces and the
 * configuration tables. ShowLoadout goes through the slots, looks up the worn pieces, sets their
 * marks and adds up the power, to which SuitBonuses contributes. SuitBonuses and SuitTips share
 * one walk over the active bonuses, so the power and the tips agree on which bonuses count. Slots
 * count from 0 and equipment positions from 1, hence the slot + 1 in the calls.
 */
#include "features/equipment/PlayerPanelRules.h"

#include <algorithm>
#include <functional>

#include "app/Debuger.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/StatMath.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "features/equipment/AttributeValueRules.h"
#include "features/equipment/EquipInfoRules.h"

namespace PlayerPanelRules {
namespace {

constexpr int32_t kEquipSlots = 8;
constexpr int32_t kWingSlots = 2;
constexpr int32_t kHpRecoverId = 23;
constexpr int32_t kHpRecoverLine = 9;
constexpr int32_t kSuitTipText = 10021;
// The suit tips read only the coin and experience rates as percentages.
constexpr AttributeValueRules::PercentIds kSuitTipPercent{10, 11};

// Every bonus of the loadout's suits that its piece counts reach, in suit and
// bonus order.
void ForEachActiveBonus(const EquipTeamData& loadout, const std::function<void(int32_t, int32_t)>& visit) {
  for (const auto& [suitId, pieces] : loadout.dicSuit) {
    const SuitCsvData* suit = DataManager::Get<SuitCsvData>(RecordKey::Int(suitId));
    if (suit == nullptr) {
      Debuger::LogWarning("套装表缺少：" + std::to_string(suitId), "装备组 " + std::to_string(loadout.Id));
      continue;
    }
    for (const auto& [needed, bonus] : suit->dicActiveAttri) {
      // Thresholds add up and do not replace each other: with 4 pieces, a bonus needing 2 and one
      // needing 4 are both visited.
      if (pieces >= needed) visit(bonus.attributeId, bonus.value);
    }
  }
}

}  // namespace

// Numbers restart at 1 within each group: slot 9 gives 9 - 8 + 1, so "wing2", and slot 10 gives 10
// - 8 - 2 + 1, so "magic1". Slots are not range-checked; anything from 10 up lands in the magic
// row.
std::string SlotNodePath(int32_t slot) {
  if (slot < kEquipSlots) return "PlayerEquip/Equip/equip" + std::to_string(slot + 1);
  if (slot < kEquipSlots + kWingSlots) return "PlayerEquip/Wing/wing" + std::to_string(slot - kEquipSlots + 1);
  return "PlayerEquip/Magic/magic" + std::to_string(slot - kEquipSlots - kWingSlots + 1);
}

int32_t AttributeLineId(int32_t line) {
  if (line < kHpRecoverLine) return line;
  if (line == kHpRecoverLine) return kHpRecoverId;
  // The rate lines take the id of their zero-based index.
  return line - 1;
}

std::string AttributeLineText(int32_t line, const AttributeMap& attributes) {
  const int32_t id = AttributeLineId(line);
  if (!attributes.Contains(id)) return line < kHpRecoverLine ? "" : "0";
  const int32_t value = attributes.Get(id);
  if (line <= kHpRecoverLine) return std::to_string(value);
  // A rate of 0 is the base 100%; wider than 32 bits so that no value overflows.
  return std::to_string((int64_t{value} + 10000) / 100) + "%";
}

AttributeMap SuitBonuses(const EquipTeamData& loadout) {
  AttributeMap bonuses;
  ForEachActiveBonus(loadout, [&bonuses](int32_t id, int32_t value) { bonuses.Add(id, value); });
  return bonuses;
}

LoadoutView ShowLoadout(const EquipTeamData* loadout, int32_t playerLevel) {
  LoadoutView view;
  if (loadout == nullptr) {
    // Without a loadout the slots still get their red dots, so the player sees which ones could be
    // filled.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      view.slots[static_cast<size_t>(slot)].redDot = HasUsablePiece(slot + 1, playerLevel);
    }
    return view;
  }
  int32_t scores = 0;
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    SlotState& state = view.slots[static_cast<size_t>(slot)];
    const auto placed = loadout->dicEquipPos.find(slot);
    // A slot keeps its key after the piece is taken off; an id without a
    // record is an empty slot.
    if (placed != loadout->dicEquipPos.end()) {
      // Points at the stored record, not at a copy, so the view is meant to be used at once and
      // not kept across store changes.
      state.worn = DataManager::Get<EquipSvrData>(RecordKey::Int(placed->second));
    }
    if (state.worn == nullptr) {
      state.redDot = HasUsablePiece(slot + 1, playerLevel);
      continue;
    }
    // Signed overflow is undefined in C++, so scores are summed with the wrapping helper.
    scores = StatMath::WrappingAdd(scores, state.worn->Score);
    // Reached for worn slots only, while the red dot is set for empty ones, so a slot never has
    // both marks.
    state.better = HasBetterPiece(*state.worn, playerLevel);
  }
  view.power = StatMath::WrappingAdd(scores, DataAPI::GetAttributeScore(SuitBonuses(*loadout)));
  return view;
}

bool HasBetterPiece(const EquipSvrData& worn, int32_t playerLevel) {
  // Without its table row the piece has no known position, so there is nothing to compare it with.
  if (worn.EquipCsv == nullptr) return false;
  const auto candidates = EquipInfoRules::ChangeCandidates(worn.EquipCsv->position, playerLevel);
  return std::any_of(candidates.begin(), candidates.end(), [&](const EquipSvrData* candidate) {
    return EquipInfoRules::IsBetter(*candidate, &worn, playerLevel);
  });
}

bool HasUsablePiece(int32_t position, int32_t playerLevel) {
  const auto candidates = EquipInfoRules::ChangeCandidates(position, playerLevel);
  return std::any_of(candidates.begin(), candidates.end(), [playerLevel](const EquipSvrData* candidate) {
    return EquipInfoRules::CanWear(*candidate, playerLevel);
  });
}

// Level 0 does not narrow the list: ChangeCandidates also returns pieces the player cannot wear,
// which is why HasUsablePiece tests CanWear afterwards.
bool HasSparePiece(int32_t position) { return !EquipInfoRules::ChangeCandidates(position, 0).empty(); }

std::vector<std::string> SuitTips(const EquipTeamData& loadout) {
  std::vector<std::string> tips;
  const std::string format = Localization::GetText(kSuitTipText, "");
  ForEachActiveBonus(loadout, [&](int32_t id, int32_t value) {
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(id));
    // Leaves the visitor for this bonus only; the walk goes on with the next one.
    if (attribute == nullptr) return;
    tips.push_back(
        TextFormat::FormatArgs(format, attribute->Name, AttributeValueRules::ValueText(id, value, kSuitTipPercent)));
  });
  return tips;
}

}  // namespace PlayerPanelRules
