// The automatic adventure loop: one run per hang-up step, with automatic
// decomposition and, in the hidden mode, buff items, treasure maps and runs
// reported as won without fighting.
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "battle/series/FightSeriesObservers.h"
#include "battle/series/SeriesRules.h"
#include "battle/series/SeriesWindows.h"
#include "data/DataHelperCells.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "engine/Routine.h"
#include "net/NetAPI.h"
#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

namespace {

// The treasure map that starts a random-event treasure.
constexpr int32_t kRandomTreasureMap = 111001;
// The hidden mode takes the pet offer of a random event only with this much
// gold to spare.
constexpr int32_t kPetOfferGold = 5500;
constexpr int32_t kPetOfferEvent = 3;

// Pairs a buff type with the two item ids passed to UseBuffItem. The flag is held by pointer, so
// its current value is read when the buff is considered.
struct BuffItems {
  int32_t buffType;
  int32_t first;
  int32_t second;
  const bool* wanted;  // the developer flag that asks for it
};

// Whether the map's level requirement (column arg2) admits the player.
bool MapLevelAdmits(const ItemCsvData& item, int32_t playerLevel) {
  try {
    // A requirement equal to the player's level admits the map. One that is not a number only
    // rules out this map, and the search goes on with the next.
    return DataHelper::ParseInt32(item.arg2) <= playerLevel;
  } catch (const DataParseError&) {
    Debuger::LogWarning("藏宝图 " + std::to_string(item.Id) + " 的等级要求 \"" + item.arg2 + "\" 不是数字，跳过");
    return false;
  }
}

}  // namespace

// Creates the observer set on first use, so callers may register or unregister without preparing
// it.
FightSeriesObservers& FightManager::SeriesObservers() {
  if (!seriesObservers_) seriesObservers_ = std::make_shared<FightSeriesObservers>();
  return *seriesObservers_;
}

// Sends a single begin request per call: for a treasure map if the hidden mode finds a usable one,
// otherwise for an adventure. The observer registered beside the request carries the loop on when
// the answer comes.
void FightManager::StartAdventureFight() {
  SeriesRules::AutoDecompose(autoDecompose);
  // Counted before the kind of run is known, so a treasure hunt uses up a run too; its ending sets
  // the count anew.
  autoAdventureNum -= 1;
  Debuger::Log("剩余次数 " + std::to_string(autoAdventureNum));

  if (GameSettings::Eggshell()) {
    const BuffItems buffs[] = {{10, 100230, 100234, &Debuger::autoCoin},
                               {9, 100233, 100241, &Debuger::autoDrop},
                               {44, 100228, 100232, &Debuger::autoTime},
                               {11, 100231, 100235, &Debuger::autoExp}};
    for (const BuffItems& buff : buffs) {
      // An item is used only when its buff is not active and its flag is on.
      if (!SeriesRules::HasActiveBuff(buff.buffType) && *buff.wanted) SeriesRules::UseBuffItem(buff.first, buff.second);
    }
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    if (user) {
      // The first usable map wins and returns from the method, so no adventure is begun beside it.
      // Maps without an item row are passed over.
      for (const auto& [treasureId, itemId] : user->TreasureId) {
        const ItemCsvData* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
        if (!item) continue;
        // Tested ahead of the level requirement, which therefore does not apply to this map.
        if (itemId == kRandomTreasureMap) {
          // Registered before the request goes out, so the answer cannot arrive without a
          // listener.
          SeriesObservers().Reg<int32_t>(
              "TreasureRandomBegin", GameStageEvents::TreasureRandomBegin,
              [this](const std::string& code, int32_t eventType) { return TreasureRandomBegin(code, eventType); });
          NetAPI::BeginTreasureRandom(treasureId);
          return;
        }
        if (MapLevelAdmits(*item, user->level)) {
          SeriesObservers().Reg<const NotifierManager::Args&>(
              "TreasureUpdate", GameStageEvents::TreasureBegin,
              [this](const std::string& code, const NotifierManager::Args& args) { return TreasureUpdate(code, args); });
          NetAPI::BeginTreasure(treasureId);
          return;
        }
      }
    }
  }

  SeriesObservers().Reg<int32_t>("StageAdventureBegin", GameStageEvents::StageAdventureBegin,
                                 [this](const std::string& code, int32_t key) { return StageAdventureBegin(code, key); });
  // The stored difficulty is sent one higher: 0 goes out as 1.
  NetAPI::BeginAdventure(autoAdventureStage, GlobalData::GetFightDiffcult() + 1, autoChallNum);
}

// Besides clearing the settings it drops the begin observer, so an answer still on its way opens
// no further run.
void FightManager::ClearAutoSet() {
  autoChallNum = 0;
  autoAdventureStage = 0;
  autoAdventureNum = 0;
  SeriesObservers().Unreg("StageAdventureBegin");
}

// Handles one answer only: the observer is removed before the record is looked up, so the early
// exits leave none behind. In the hidden mode the fight window is skipped and DelayEnd reports the
// result.
bool FightManager::StageAdventureBegin(const std::string& code, int32_t key) {
  WindowService().CloseWindow(WindowID::PopupWindow);
  SeriesObservers().Unreg("StageAdventureBegin");
  const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(key));
  if (!record) {
    Debuger::LogError("冒险开始后没有关卡记录 " + std::to_string(key) + "，自动冒险停止");
    return false;
  }
  if (GameSettings::Eggshell()) {
    StartRoutine(DelayEnd(*record));
    return false;
  }
  FightScene = eFightScene::PVE;
  pVEType = ePVEType::Adventure;
  SeriesWindows::OpenFightWindow(*record);
  return false;
}

// Takes the record by value because the routine goes on after the caller has returned, when the
// stored record may have changed. At speed 2 with 5 continued fights it waits 2 / 2 * 5 + 3 = 8
// seconds.
engine::Routine FightManager::DelayEnd(StageSvrData stageSvrData) {
  // The time the run would have taken on screen, and a little more.
  co_await engine::WaitForSeconds(2.0f / GetSpeed() * static_cast<float>(stageSvrData.continuNums) + 3.0f);
  SeriesObservers().Reg<bool, const std::string&, const std::string&>(
      "FightEnd", GameStageEvents::StageAdventureEnd,
      [this](const std::string& code, bool win, const std::string& reward, const std::string& treasure) {
        return FightEnd(code, win, reward, treasure);
      });
  // Only event types 1 and 2 are reported as event fights; type 3, the pet offer, is dealt with in
  // FightEnd.
  const bool eventFight = stageSvrData.randomEventType == 1 || stageSvrData.randomEventType == 2;
  NetAPI::EndAdventure(stageSvrData.curStageId, true, 0, eventFight, stageSvrData.continuNums, 0,
                       stageSvrData.randomCode);
}

// Ends one run and always moves on to the hang-up popup, whether or not the pet offer was taken.
// The result and the rewards passed in are not read here.
bool FightManager::FightEnd(const std::string& code, bool win, const std::string& reward, const std::string& treasure) {
  SeriesObservers().Unreg("FightEnd");
  if (GameSettings::Eggshell() && Debuger::autoPet) {
    const StageSvrData* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    const RandomEventCsvData* offer = DataHelper::GetEvent(kPetOfferEvent, 0);
    // Gold must both exceed the reserve and cover the second cost entry. With a cost of 6000, a
    // player holding 5800 passes the first test but not the second.
    if (adventure && user && offer && adventure->randomEventType == kPetOfferEvent && user->gold > kPetOfferGold &&
        offer->Cost.size() >= 2 && user->gold >= offer->Cost[1]) {
      NetAPI::StageEventReceive(kPetOfferEvent);
    }
  }
  SeriesWindows::RunItemPopupHangUp();
  return false;
}
