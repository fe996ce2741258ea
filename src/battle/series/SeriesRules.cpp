/*
 * Reads the player's records from the data store on each call, filters them here and sends the
 * outcome to the server through NetAPI. AutoDecompose sends exactly what AutoDecomposeIds selects,
 * so the selection can be had without sending anything. A missing equipment list or user record
 * gives an empty or false answer.
 */
#include "battle/series/SeriesRules.h"

#include <algorithm>

#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "net/NetAPI.h"

namespace SeriesRules {

namespace {

// Medals, wings and the like are kept whatever their quality.
bool KeptEquipType(int32_t equiptype) { return equiptype == 2 || equiptype == 3 || equiptype == 4; }

}  // namespace

std::vector<int32_t> AutoDecomposeIds(const std::array<bool, 7>& flags) {
  std::vector<int32_t> ids;
  const auto pieces = DataManager::GetList<EquipSvrData>();
  if (!pieces) return ids;
  const std::vector<int32_t> inTeams = DataAPI::GetTeamEquipIds();
  for (const EquipSvrData* piece : *pieces) {
    if (std::find(inTeams.begin(), inTeams.end(), piece->Id) != inTeams.end()) continue;
    // The row is tested first because the type check reads through it.
    if (!piece->EquipCsv || piece->isLock || KeptEquipType(piece->EquipCsv->equiptype)) continue;
    if (piece->strengthLv != 0) continue;
    // A quality outside 1 to 5 has no flag to consult.
    if (piece->quality < 1 || piece->quality > kMaxAutoDecomposeQuality) continue;
    // Quality 1 reads flags[0] and quality 5 reads flags[4]; the last two flags are not consulted.
    if (!flags[static_cast<size_t>(piece->quality - 1)]) continue;
    ids.push_back(piece->Id);
  }
  return ids;
}

void AutoDecompose(const std::array<bool, 7>& flags) {
  const std::vector<int32_t> ids = AutoDecomposeIds(flags);
  if (!ids.empty()) NetAPI::DecomposeEquip(ids);
}

bool HasActiveBuff(int32_t type) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return false;
  return std::any_of(user->listBuff.begin(), user->listBuff.end(), [type](const BuffSvrData& buff) {
    return buff.Running() && buff.BuffCsv && buff.BuffCsv->Type == type;
  });
}

void UseBuffItem(int32_t first, int32_t second) {
  // The second id is tried only when the first has no stack with at least one item.
  for (const int32_t csvId : {first, second}) {
    const ItemSvrData* stack = DataAPI::GetCsvItemId(csvId);
    if (stack && stack->Count >= 1) {
      // The request names the stack by its own Id, not by the csvId used to find it.
      NetAPI::UseItem(stack->Id, 1);
      return;
    }
  }
}

}  // namespace SeriesRules
