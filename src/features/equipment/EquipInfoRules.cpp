/*
 * Decides what the detail panel and the change list show, without touching a control.
 * VisibleButtons maps a piece's facts to a set of buttons, whose count feeds Layout for the
 * panel's heights. ChangeCandidates filters the stored pieces by slot and sorts them with
 * CandidateBefore, while IsBetter compares one candidate with the opened piece; both comparisons
 * rely on CanWear.
 */
#include "features/equipment/EquipInfoRules.h"

#include <algorithm>
#include <tuple>

#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/StatMath.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"

namespace EquipInfoRules {

namespace {

constexpr int32_t kAnyLevel = 1;

void Set(ButtonSet& buttons, EquipButton button, bool shown) { buttons[static_cast<std::size_t>(button)] = shown; }

}  // namespace

// Wearing splits the set: Change and EquipOut need a worn piece, EquipIn and Decompose an unworn
// one. An unworn deify piece of top quality in own mode gets Artifact, Strength, Recast, Enchant,
// Decompose and Refine, six buttons; change mode leaves at most EquipIn or EquipOut.
ButtonSet VisibleButtons(const ButtonFacts& f) {
  ButtonSet shown{};
  const bool own = IsOwnMode(f.mode);
  const bool main = IsMainType(f.equiptype);
  const bool top = f.quality == kTopQuality;
  Set(shown, EquipButton::Artifact, own && main && top);
  Set(shown, EquipButton::LevelUp,
      own && ((f.equiptype == kTypeMedal && f.hasNextMedalLevel) ||
              (f.equiptype == kTypeWing && f.isGet && f.hasNextWingLevel)));
  Set(shown, EquipButton::Strength, own && main);
  Set(shown, EquipButton::Recast, own && main);
  Set(shown, EquipButton::Enchant, own && (main || f.equiptype == kTypeMagic));
  Set(shown, EquipButton::Change, own && f.worn);
  Set(shown, EquipButton::EquipIn, f.mode == kModeChange && !f.worn && f.isGet);
  Set(shown, EquipButton::EquipOut, f.worn && IsOwnedMode(f.mode));
  Set(shown, EquipButton::Decompose, own && f.equiptype != kTypeWing && !f.worn);
  Set(shown, EquipButton::Refine, own && ((main && top) || f.equiptype == kTypeMagic));
  Set(shown, EquipButton::Unlock, false);
  return shown;
}

int32_t CountShown(const ButtonSet& buttons) {
  return static_cast<int32_t>(std::count(buttons.begin(), buttons.end(), true));
}

bool ShowsLock(int32_t mode, int32_t equiptype) { return IsOwnedMode(mode) && equiptype != kTypeWing; }

PanelLayout Layout(int32_t shownButtons, float sectionHeights) {
  PanelLayout layout;
  // Adding 2 before the integer division rounds up: 3 buttons give 1 row, 4 give 2 and none gives
  // 0.
  layout.buttonRows = (std::max(shownButtons, 0) + 2) / 3;
  const auto rows = static_cast<float>(layout.buttonRows);
  layout.buttonBlockHeight = 60.0f * rows - 10.0f;
  layout.panelHeight = layout.buttonBlockHeight + sectionHeights + 260.0f;
  layout.decomposeOffset = 60.0f * rows + 30.0f;
  return layout;
}

SuitProgress Suit(int32_t count, int32_t needed) {
  return {count >= needed, std::to_string(std::min(count, needed)) + "/" + std::to_string(needed)};
}

std::optional<int32_t> MainValue(int32_t recastVal, int32_t strengthLv) {
  // Tested before the level is used as an index; the caller has to handle the missing value.
  if (strengthLv < 0 || strengthLv >= static_cast<int32_t>(GlobalData::EquipStrengRatio.size())) return std::nullopt;
  const float ratio = GlobalData::EquipStrengRatio[static_cast<std::size_t>(strengthLv)];
  return StatMath::Round(static_cast<float>(recastVal) * ratio);
}

bool CanWear(const EquipSvrData& piece, int32_t playerLevel) {
  // A piece without its row is judged by its own Level alone.
  return playerLevel >= piece.Level || (piece.EquipCsv && piece.EquipCsv->lvlimit == kAnyLevel);
}

bool CandidateBefore(const EquipSvrData& a, const EquipSvrData& b, int32_t playerLevel) {
  const auto key = [playerLevel](const EquipSvrData& piece) {
    const int32_t tableId = piece.EquipCsv ? piece.EquipCsv->Id : piece.CsvId;
    // Descending fields are compared as they stand on the left-hand side, the
    // record id negated so that the lower one comes first.
    return std::make_tuple(CanWear(piece, playerLevel), piece.Level, piece.quality, piece.Score, piece.recastLv,
                           tableId, -static_cast<int64_t>(piece.Id));
  };
  // Strictly greater, so a piece never precedes itself, as std::sort requires. Since true ranks
  // above false, wearable pieces lead; of two otherwise equal pieces with ids 7 and 9, -7 beats -9
  // and 7 comes first.
  return key(a) > key(b);
}

// The result holds plain pointers to the store's records and owns nothing. Pieces with isGet unset
// stay in the list, and a missing store list gives an empty result.
std::vector<const EquipSvrData*> ChangeCandidates(int32_t position, int32_t playerLevel) {
  std::vector<const EquipSvrData*> candidates;
  const auto pieces = DataManager::GetList<EquipSvrData>();
  if (!pieces) return candidates;
  const std::vector<int32_t> placed = DataAPI::GetTeamEquipIds();
  for (const EquipSvrData* piece : *pieces) {
    if (!piece->EquipCsv || piece->EquipCsv->position != position) continue;
    if (std::find(placed.begin(), placed.end(), piece->Id) != placed.end()) continue;
    candidates.push_back(piece);
  }
  std::sort(candidates.begin(), candidates.end(), [playerLevel](const EquipSvrData* a, const EquipSvrData* b) {
    return CandidateBefore(*a, *b, playerLevel);
  });
  return candidates;
}

bool IsBetter(const EquipSvrData& candidate, const EquipSvrData* opened, int32_t playerLevel) {
  if (!candidate.isGet || !CanWear(candidate, playerLevel)) return false;
  const int32_t level = opened ? opened->Level : 0;
  const int32_t quality = opened ? opened->quality : 0;
  const int32_t score = opened ? opened->Score : 0;
  // The first field that differs settles it: level 40 at quality 5 beats level 30 at quality 6. A
  // full tie is not better.
  if (candidate.Level != level) return candidate.Level > level;
  if (candidate.quality != quality) return candidate.quality > quality;
  return candidate.Score > score;
}

}  // namespace EquipInfoRules
