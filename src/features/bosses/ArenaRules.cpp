/*
 * Turns stored player, skin and loadout data into the values and texts that arena and ranking rows
 * show. The place functions share the Medal and Number builders and differ in how they treat ids
 * below 1. LoadoutsScore walks the loadouts in use and adds up piece scores and suit bonuses.
 */
#include "features/bosses/ArenaRules.h"

#include <cmath>

#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/StatMath.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "features/equipment/PlayerPanelRules.h"

namespace ArenaRules {
namespace {

constexpr int32_t kFirstMedalless = 4;
constexpr int32_t kFinalBlowId = 0;
constexpr int32_t kFirstSkinRow = 1;

Place Medal(int32_t id) { return Place{true, "ui_main_Rank0" + std::to_string(id), ""}; }
Place Number(int32_t id) { return Place{false, "", std::to_string(id)}; }

}  // namespace

// With 2 bought and 4 used the result is 2 - 4 + 3 = 1.
int32_t FreeChallenges(const UserInfoData& user) {
  // Both counts come from the server: taken in 64 bits.
  return ServerBounds::Held32(int64_t{user.ArenaBuy} - user.ArenaNum + kFreeChallenges);
}

bool CanBuyChallenge(int32_t gold) { return gold > kBuyCost - 1; }

std::string ReignText(int64_t kingStamp, DateTime now) {
  // The fraction is dropped before the test, so 0.9 seconds counts as 0 and gives an empty text.
  const double seconds = std::trunc(now.SecondsSince(DataHelper::TransTimeSpanToDateTime(kingStamp)));
  if (seconds <= 0) return "";
  // Reigns beyond 32 bits of seconds read as the longest one.
  const auto whole = seconds > 2147483647.0 ? int32_t{2147483647} : static_cast<int32_t>(seconds);
  return DataHelper::TranSecondToDayOrTime(whole, false);
}

Place ArenaPlace(int32_t id) { return id < kFirstMedalless ? Medal(id) : Number(id); }

Place BossPlace(int32_t id) {
  if (id == kFinalBlowId) return Place{false, "", "终结"};
  // The lower bound keeps negative ids out of the medals: -1 is shown as a number, 3 as
  // "ui_main_Rank03" and 4 as a number again.
  return id > kFinalBlowId && id < kFirstMedalless ? Medal(id) : Number(id);
}

std::string VipText(int32_t vipLv) { return vipLv != 0 ? "特权" + std::to_string(vipLv) : ""; }

const SkinCsvData* SkinOrFirst(int32_t skinId, int32_t skinLv) {
  if (const SkinCsvData* row = DataHelper::GetSkinLevelCsv(skinId, skinLv)) return row;
  return DataManager::Get<SkinCsvData>(RecordKey::Int(kFirstSkinRow));
}

int32_t LoadoutsScore() {
  int32_t score = 0;
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return score;
  for (const EquipTeamData* loadout : *loadouts) {
    if (!loadout->isUse) continue;
    for (const auto& [position, equipId] : loadout->dicEquipPos) {
      // A piece id with no stored record adds nothing. A piece worn in two loadouts in use is
      // counted once for each.
      if (const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(equipId))) {
        score = StatMath::WrappingAdd(score, piece->Score);
      }
    }
    const float suits = DataAPI::GetAttributeScoreSum(PlayerPanelRules::SuitBonuses(*loadout));
    // Truncated per loadout, not on the total: two suit parts of 10.7 add 20, not 21.
    score = StatMath::WrappingAdd(score, StatMath::Truncate(suits));
  }
  return score;
}

}  // namespace ArenaRules
