#include "data/DataHelperAlchemy.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "data/tables/AlchemyCsvData.h"

namespace DataHelper {
namespace {

// Points past this many steps all cost the price of the last row.
constexpr int32_t kLastPricedCount = 500;
constexpr int32_t kLastCostRow = 51;

// The cumulative cap of each rank from 1 to the highest: the points that fill
// that rank and every rank below it.
std::vector<int64_t> CumulativeCaps() {
  std::map<int32_t, int64_t> rankCaps;
  int32_t highest = 1;
  if (const auto rows = DataManager::GetList<AlchemyCsvData>()) {
    for (const AlchemyCsvData* row : *rows) {
      if (row->Rank < 1) {
        Debuger::LogError("炼丹表行 " + std::to_string(row->Id) + " 的阶数无效：" + std::to_string(row->Rank));
        continue;
      }
      rankCaps[row->Rank] += row->Maximun;
      highest = std::max(highest, row->Rank);
    }
  }
  std::vector<int64_t> caps;
  int64_t sum = 0;
  for (int32_t rank = 1; rank <= highest; ++rank) {
    const auto found = rankCaps.find(rank);
    if (found == rankCaps.end()) {
      Debuger::LogError("炼丹表缺少阶数 " + std::to_string(rank));
    } else {
      sum += found->second;
    }
    caps.push_back(sum);
  }
  return caps;
}

}  // namespace

const AlchemyCostCsvData* GetAlchemy(int32_t /*alchemyLevel*/) {
  const auto* user = DataManager::Get<UserInfoData>();
  if (user == nullptr) {
    Debuger::LogWarning("没有玩家记录，无法取炼丹消耗");
    return nullptr;
  }
  const int32_t key = user->AlchemyCount > kLastPricedCount ? kLastCostRow : user->AlchemyCount / 10 + 1;
  const auto* row = DataManager::Get<AlchemyCostCsvData>(RecordKey::Int(key));
  if (row == nullptr) Debuger::LogError("炼丹消耗表缺少：" + std::to_string(key));
  return row;
}

int32_t AlchemyUpState() {
  const auto* user = DataManager::Get<UserInfoData>();
  int64_t total = 0;
  int32_t alchemyLevel = 0;
  if (user != nullptr) {
    for (const auto& [id, points] : user->dicAlchemy()) total += points;
    alchemyLevel = user->alchemyLevel;
  }
  const std::vector<int64_t> caps = CumulativeCaps();
  if (total == caps.back()) return kAlchemyComplete;
  // The alchemy level names the rank the player is at; once it has passed a
  // rank, that rank's advance is done and points go to the next rank.
  for (std::size_t rank = 1; rank < caps.size(); ++rank) {
    if (total == caps[rank - 1] && alchemyLevel <= static_cast<int32_t>(rank)) return kAlchemyAdvanceDue;
  }
  return kAlchemyAddPoints;
}

std::optional<std::vector<std::vector<int32_t>>> GetAlchemyCost() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (user == nullptr) return std::nullopt;
  switch (AlchemyUpState()) {
    case kAlchemyAddPoints: {
      const AlchemyCostCsvData* row = GetAlchemy(user->alchemyLevel);
      if (row == nullptr) return std::nullopt;
      return row->Cost;
    }
    case kAlchemyAdvanceDue: {
      const auto* advance = DataManager::Get<AlchemyAdvanceCsvData>(RecordKey::Int(user->alchemyLevel));
      if (advance == nullptr) {
        Debuger::LogWarning("炼丹进阶表缺少等级：" + std::to_string(user->alchemyLevel));
        return std::nullopt;
      }
      if (user->deifylevel < advance->Level) return std::nullopt;
      return advance->cost;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace DataHelper
