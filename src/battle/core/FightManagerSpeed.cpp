// The battle speed and the hidden mode's automatic pet adventure.
#include <cmath>

#include "app/GameSettings.h"
#include "app/TimeManager.h"
#include "battle/core/BattleMath.h"
#include "battle/core/FightManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/BuffSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Time.h"
#include "net/NetAPI.h"

namespace {

constexpr int32_t kPetAdventureMinLevel = 70;

}  // namespace

// Bonuses are added, not multiplied, so two active speed buffs both count in full. Without a user
// record only the base and the year card remain.
float FightManager::GetSpeed() const {
  float speed = kBaseSpeed;
  if (const UserInfoData* user = DataManager::Get<UserInfoData>()) {
    if (const VipCsvData* vip = DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv))) {
      // This assigns instead of adding, so it has to stay ahead of the buff loop; placed later it
      // would discard the buff bonuses.
      speed = BattleMath::Rate(vip->BattleSpeed) + kBaseSpeed;
    }
    for (const BuffSvrData& buff : user->listBuff) {
      const bool active = buff.Expire > 0 || buff.Times >= 1;
      if (buff.BuffCsv && buff.BuffCsv->Type == kSpeedBuffType && active) speed += BattleMath::Rate(buff.BuffCsv->lowerlimit);
    }
  }
  if (YearCard()) speed += kYearCardSpeed;
  return speed;
}

void FightManager::SetSpeed() { engine::Time::SetTimeScale(GetSpeed()); }

// VIP level, buffs and the year card have no effect here, unlike in SetSpeed.
void FightManager::SetPVPSpeed() { engine::Time::SetTimeScale(kBaseSpeed); }

void FightManager::ResetSpeed() { engine::Time::SetTimeScale(1.0f); }

// Sends at most one request per call: 1 while no start time is recorded, 2 once the adventure has
// run its full time.
void FightManager::CheckPetAdventure() {
  if (!GameSettings::Eggshell()) return;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const PetTeamData* pets = DataManager::Get<PetTeamData>();
  if (!user || !pets || user->level < kPetAdventureMinLevel) return;
  bool anyPet = false;
  // An id of 0 or below does not count as a pet, so a team holding only such entries sends
  // nothing.
  for (const auto& [position, petId] : pets->dicAdventureTeam) anyPet = anyPet || petId > 0;
  if (!anyPet) return;
  if (pets->AdventureStartTime <= 0) {
    NetAPI::AdventurePet(1);
    return;
  }
  const PetSysconfigCsvData* config = DataManager::Get<PetSysconfigCsvData>();
  if (!config) return;
  const DateTime started = DataHelper::TransTimeSpanToDateTime(pets->AdventureStartTime);
  // Whole minutes of server time, cut off rather than rounded: with maxtime 60, 3599 seconds gives
  // 59 and waits, while 3600 gives 60 and sends.
  const double minutes = std::trunc(TimeManager::Instance()->GetServerNowTime().SecondsSince(started) / 60.0);
  if (minutes >= config->maxtime) NetAPI::AdventurePet(2);
}
