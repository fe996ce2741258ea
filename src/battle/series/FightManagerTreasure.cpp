// The hidden mode's treasure continuations: a treasure hunt or random-event
// treasure takes the place of an adventure run, is reported as won, and then
// refills the runs left before the next run.
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "battle/series/FightSeriesObservers.h"
#include "battle/series/SeriesWindows.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Routine.h"
#include "net/NetAPI.h"

namespace {

// The hidden mode plays a random event only while gold stays at or below
// this (types 1 and 2), or rises above it (type 3); otherwise it asks for
// another event.
constexpr int32_t kRandomEventGold = 5000;
// The run count set after a treasure outside the hidden mode; the next constant applies within it.
constexpr int32_t kRunsAfterTreasure = 399;
constexpr int32_t kRunsAfterTreasureHidden = 9999;
constexpr float kTreasureEndDelay = 3.0f;
constexpr float kTreasureRandomEndDelay = 2.0f;

// Without a user record gold counts as 0, which lets event types 1 and 2 be played and keeps type
// 3 from being taken.
int32_t PlayerGold() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->gold : 0;
}

}  // namespace

// Answers the begin of an ordinary treasure hunt. The observer is removed first, so it serves one
// hunt; the arguments are not needed, as the record is found by its fixed key.
bool FightManager::TreasureUpdate(const std::string& code, const std::vector<std::any>& args) {
  SeriesObservers().Unreg("TreasureUpdate");
  const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kTreasureFight));
  if (!record) {
    Debuger::LogError("寻宝开始后没有寻宝记录，自动冒险停止");
    return false;
  }
  StartRoutine(DelayTreasureEnd(*record));
  return false;
}

// Holds its own copy of the record across the wait. The end observer is registered just before the
// request, so it is in place for the answer.
engine::Routine FightManager::DelayTreasureEnd(StageSvrData stageSvrData) {
  co_await engine::WaitForSeconds(kTreasureEndDelay);
  SeriesObservers().Reg<bool>("TreasureEnd", GameStageEvents::TreasureEnd,
                              [this](const std::string& code, bool win) { return TreasureEnd(code, win); });
  NetAPI::EndTreasure(stageSvrData.StageId, true);
}

// Decides by event type and gold. At 5000 gold types 1 and 2 are played and type 3 is passed over;
// at 5001 it is the other way round. Type 4 always leads to a request for another event, and an
// unknown type does nothing.
bool FightManager::TreasureRandomBegin(const std::string& code, int32_t eventType) {
  const StageSvrData* record =
      DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kRandomEventTreasureFight));
  if (!record) {
    SeriesObservers().Unreg("TreasureRandomBegin");
    Debuger::LogError("随机事件开始后没有记录，自动冒险停止");
    return false;
  }
  const bool fightEvent = eventType == 1 || eventType == 2;
  // The observer is removed only when the event is accepted, since a request for another event
  // needs it again.
  if (fightEvent && PlayerGold() <= kRandomEventGold) {
    SeriesObservers().Unreg("TreasureRandomBegin");
    StartRoutine(DelayTreasureRandEnd(*record, eventType));
  } else if (eventType == 3 && PlayerGold() > kRandomEventGold) {
    SeriesObservers().Unreg("TreasureRandomBegin");
    // Listens to the same event as TreasureRandomEnd but takes two integers instead of a result
    // and a reward text, hence its own name and handler.
    SeriesObservers().Reg<int32_t, int32_t>(
        "TreasureRandomEnd34", GameStageEvents::TreasureRandomEnd,
        [this](const std::string& code, int32_t first, int32_t second) { return TreasureRandomEnd34(code, first, second); });
    // Sent at once, while types 1 and 2 wait two seconds before they are reported.
    NetAPI::EndTreasureRandom(record->StageId, 3, true);
  } else if (fightEvent || eventType == 3 || eventType == 4) {
    // Another event; this observer stays for its answer.
    NetAPI::BeginTreasureRandom(record->StageId);
  }
  return false;
}

// The event type is carried through the wait because the end request must name it.
engine::Routine FightManager::DelayTreasureRandEnd(StageSvrData stageSvrData, int32_t eventType) {
  co_await engine::WaitForSeconds(kTreasureRandomEndDelay);
  SeriesObservers().Reg<bool, const std::string&>(
      "TreasureRandomEnd", GameStageEvents::TreasureRandomEnd,
      [this](const std::string& code, bool win, const std::string& reward) { return TreasureRandomEnd(code, win, reward); });
  NetAPI::EndTreasureRandom(stageSvrData.StageId, eventType, true);
}

namespace {

// The one way back into the adventure loop for all three endings. It overwrites the count rather
// than adding to it, so 12 runs left become 399, or 9999 in the hidden mode.
void ContinueAfterTreasure(FightManager& manager) {
  manager.autoAdventureNum = GameSettings::Eggshell() ? kRunsAfterTreasureHidden : kRunsAfterTreasure;
  SeriesWindows::RunItemPopupHangUp();
}

}  // namespace

// The result is not looked at: the loop goes on after a lost hunt as well.
bool FightManager::TreasureEnd(const std::string& code, bool win) {
  SeriesObservers().Unreg("TreasureEnd");
  ContinueAfterTreasure(*this);
  return false;
}

bool FightManager::TreasureRandomEnd(const std::string& code, bool win, const std::string& reward) {
  SeriesObservers().Unreg("TreasureRandomEnd");
  ContinueAfterTreasure(*this);
  return false;
}

// Drops only its own observer; the one named "TreasureRandomEnd" belongs to the delayed route.
bool FightManager::TreasureRandomEnd34(const std::string& code, int32_t first, int32_t second) {
  SeriesObservers().Unreg("TreasureRandomEnd34");
  ContinueAfterTreasure(*this);
  return false;
}
