/*
 * Turns plain values handed in by the hang-up window into its choices and keeps nothing between
 * calls. For the drop-downs, HeldItems builds the list, Shown picks the row to display, and
 * ChoiceAt turns a picked row back into an id, all counting on the same list order. Before a run,
 * DecomposeIds and ItemsToUse filter the pieces and the chosen items. An id of 0 means no item
 * throughout.
 */
#include "features/stages/HangUpRules.h"

#include <algorithm>

#include "data/records/BuffSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"

namespace HangUpRules {
namespace {

constexpr int32_t kHighestQuality = 3;
constexpr int32_t kMagicTreasure = 2;
constexpr int32_t kMedal = 3;
constexpr int32_t kWing = 4;

bool Runs(BuffKind kind, std::span<const BuffSvrData> buffs) {
  return std::any_of(buffs.begin(), buffs.end(), [&](const BuffSvrData& buff) {
    // A buff without its table row has no type to compare and counts as not running; the pointer
    // test has to come before the Type read.
    return buff.Running() && buff.BuffCsv && buff.BuffCsv->Type == BuffType(kind);
  });
}

}  // namespace

int32_t FirstItem(BuffKind kind) {
  switch (kind) {
    case BuffKind::Speed: return 100228;
    case BuffKind::Drop: return 100229;
    case BuffKind::Coin: return 100230;
    case BuffKind::Exp: return 100231;
  }
  // Reached only by a value outside the enum.
  return 0;
}

int32_t BuffType(BuffKind kind) {
  switch (kind) {
    case BuffKind::Speed: return 44;
    case BuffKind::Drop: return 9;
    case BuffKind::Coin: return 10;
    case BuffKind::Exp: return 11;
  }
  return 0;
}

// The four families interleave, which is why the step is 4: Speed gives 100228, 100232 and so on
// up to 100248, while Drop starts at 100229 and never meets it.
std::array<int32_t, kGrades> ItemIds(BuffKind kind) {
  std::array<int32_t, kGrades> ids{};
  for (int32_t k = 0; k < kGrades; ++k) ids[static_cast<size_t>(k)] = FirstItem(kind) + kGradeStep * k;
  return ids;
}

std::vector<int32_t> HeldItems(BuffKind kind, const std::function<int64_t(int32_t)>& heldCount) {
  std::vector<int32_t> held;
  for (int32_t id : ItemIds(kind)) {
    if (heldCount(id) > 0) held.push_back(id);
  }
  return held;
}

// With 100229 and 100237 held, a saved 100237 gives row 2, and a saved 100233, no longer held,
// falls back to row 1 with 100229.
ShownChoice Shown(std::span<const int32_t> held, int32_t savedId) {
  const auto saved = std::find(held.begin(), held.end(), savedId);
  if (savedId != 0 && saved != held.end()) return {static_cast<int32_t>(saved - held.begin()) + 1, savedId};
  if (held.empty()) return {0, 0};
  return {1, held.front()};
}

int32_t ChoiceAt(std::span<const int32_t> held, int32_t row) {
  // Row 0 has to be caught here, since the index below would wrap around.
  if (row <= 0 || static_cast<size_t>(row) > held.size()) return 0;
  return held[static_cast<size_t>(row) - 1];
}

Piece PieceOf(const EquipSvrData& equip) {
  Piece piece;
  piece.id = equip.Id;
  if (equip.EquipCsv) piece.equipType = equip.EquipCsv->equiptype;
  piece.locked = equip.isLock;
  piece.strengthLv = equip.strengthLv;
  piece.quality = equip.quality;
  return piece;
}

std::vector<int32_t> DecomposeIds(std::span<const Piece> pieces, std::span<const int32_t> loadoutIds) {
  std::vector<int32_t> ids;
  for (const Piece& piece : pieces) {
    if (std::find(loadoutIds.begin(), loadoutIds.end(), piece.id) != loadoutIds.end()) continue;
    // The empty equipType must be ruled out before it is dereferenced below.
    if (!piece.equipType || piece.locked || piece.strengthLv != 0 || piece.quality > kHighestQuality) continue;
    const int32_t type = *piece.equipType;
    if (type == kMagicTreasure || type == kMedal || type == kWing) continue;
    ids.push_back(piece.id);
  }
  return ids;
}

std::vector<int32_t> ItemsToUse(const BuffChoices& choices, std::span<const BuffSvrData> buffs) {
  const std::pair<BuffKind, int32_t> order[] = {
      {BuffKind::Coin, choices.coin}, {BuffKind::Drop, choices.drop},
      {BuffKind::Speed, choices.speed}, {BuffKind::Exp, choices.exp}};
  std::vector<int32_t> items;
  for (const auto& [kind, itemId] : order) {
    if (itemId != 0 && !Runs(kind, buffs)) items.push_back(itemId);
  }
  return items;
}

int32_t CountAt(float sliderValue) { return static_cast<int32_t>(sliderValue); }

// A count already above the maximum is returned as it is, not pulled down: Add(12, 10) gives 12.
int32_t Add(int32_t count, int32_t maximum) { return count >= maximum ? count : count + 1; }

int32_t Reduce(int32_t count) { return count < 2 ? count : count - 1; }

}  // namespace HangUpRules
