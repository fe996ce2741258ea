/*
 * Pure decisions for the leaderboards and the player detail view, computed from the arguments and
 * the tables without keeping state. A stored row's key carries both its board and its place:
 * OnBoard tests the first and PlaceOf extracts the second, so both depend on the same key step.
 */
#include "features/bosses/RankRules.h"

#include "data/OrderedMap.h"

#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/StatMath.h"
#include "data/records/RankDetailData.h"
#include "data/records/RankInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "features/equipment/PlayerPanelRules.h"

namespace RankRules {
namespace {

constexpr int32_t kLevelBoard = 0;
constexpr int32_t kTowerBoard = 1;
constexpr int32_t kLastPlainLine = 8;
constexpr int32_t kHpRecoverLine = 9;

}  // namespace

// Strictly more: at exactly 120 seconds the board is not yet due.
bool RequestDue(DateTime lastRequest, DateTime now) { return now.SecondsSince(lastRequest) > kRequestSeconds; }

bool OnBoard(int32_t id, int32_t type) {
  // Widened to 64 bits so the product cannot overflow. Type 1 accepts 10001 to 19999; 10000 itself
  // belongs to no board.
  const int64_t first = int64_t{type} * RankInfoData::kLeaderboardKeyStep;
  return id > first && id < first + RankInfoData::kLeaderboardKeyStep;
}

// Key 10003 gives place 3, whichever board it is on.
int32_t PlaceOf(int32_t id) { return id % RankInfoData::kLeaderboardKeyStep; }

std::string ColumnTitle(int32_t type) {
  if (type == kLevelBoard) return "等级";
  if (type == kTowerBoard) return "层数";
  return "成就点";
}

std::string ValueText(const RankInfoData& row, int32_t type) {
  if (type == kLevelBoard && row.deifyLvVal > 0) return "神" + std::to_string(row.deifyLvVal);
  return std::to_string(row.rankVal);
}

LevelLine LevelOf(int32_t level, int32_t deifyLevel) {
  if (deifyLevel != 0) return LevelLine{"封神：", deifyLevel};
  return LevelLine{"等级：", level};
}

int32_t DetailScore(const RankDetailData& detail) {
  int32_t pieces = 0;
  // In the order the suits first appear, which is the order their bonuses are summed in.
  OrderedMap<int32_t, int32_t> suitCounts;
  for (const auto& [position, piece] : detail.dicEquip) {
    pieces = StatMath::WrappingAdd(pieces, piece.Score);
    if (piece.EquipCsv && piece.EquipCsv->suitId > 0) ++suitCounts[piece.EquipCsv->suitId];
  }
  AttributeMap bonuses;
  for (const auto& [suitId, count] : suitCounts) {
    // A suit without a table row adds no bonus, though its pieces' own scores still count.
    const auto* suit = DataManager::Get<SuitCsvData>(RecordKey::Int(suitId));
    if (!suit) continue;
    for (const auto& [needed, bonus] : suit->dicActiveAttri) {
      // Bonuses accumulate: four pieces earn those that need two and those that need four, but not
      // one that needs six.
      if (needed <= count) bonuses.Add(bonus.attributeId, bonus.value);
    }
  }
  return StatMath::WrappingAdd(DataAPI::GetAttributeScore(bonuses), pieces);
}

std::string DetailAttributeText(int32_t line, const AttributeMap& attributes) {
  const int32_t id = PlayerPanelRules::AttributeLineId(line);
  if (!attributes.Contains(id)) return line <= kLastPlainLine ? "" : "0";
  const int32_t value = attributes.Get(id);
  if (line <= kHpRecoverLine) return std::to_string(value);
  // Integer division drops the remainder, so 1250 shows as "12%".
  return std::to_string(value / 100) + "%";
}

}  // namespace RankRules
