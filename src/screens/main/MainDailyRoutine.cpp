/*
 * Runs the daily chores as one coroutine on the main screen: sign-in, pet catches, arena worship,
 * tower sweep and climb, then task rewards. Requests are sent without awaiting their replies;
 * timed waits space them out, and replies may change the store meanwhile. For that reason records
 * are fetched again after a wait, and values needed across one are copied first.
 */
#include "screens/main/MainDailyRoutine.h"

#include <optional>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/IWindowManager.h"
#include "app/TimeManager.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/ArenaKingData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "engine/Routine.h"
#include "net/NetAPI.h"
#include "screens/main/DailyRoutineRules.h"
#include "screens/main/MainScreenRules.h"
#include "ui/windows/WindowID.h"

namespace {

constexpr float kFirstWait = 0.1f;
constexpr float kOverlayWait = 1.0f;
constexpr float kStepWait = 0.5f;
constexpr float kSecondsPerMonster = 2.0f;
constexpr int32_t kSweepFromLayer = 10007;
constexpr int32_t kClimbFromLayer = 10002;

// Closes the busy overlay however the run ends, also when the main screen
// is hidden first and the run is dropped mid-way.
class BusyOverlay {
 public:
  BusyOverlay() { WindowService().OpenWindow(WindowID::ConnectServerWindow); }
  ~BusyOverlay() { WindowService().CloseWindow(WindowID::ConnectServerWindow); }
  BusyOverlay(const BusyOverlay&) = delete;
  BusyOverlay& operator=(const BusyOverlay&) = delete;
};

const StageSvrData* Tower() { return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss)); }

// Counts the first target item only; a row without targets holds 0.
int32_t HeldForHandIn(const TaskCsvData& row) {
  return row.targetType.empty() ? 0 : DataAPI::GetCsvItemCount(row.targetType.front());
}

}  // namespace

namespace MainDailyRoutine {

engine::Routine Run() {
  co_await engine::WaitForSeconds(kFirstWait);
  // Both switches must be on; leaving here comes before the overlay exists, so an ordinary player
  // sees nothing.
  if (!GameSettings::Eggshell() || !Debuger::ConnectRelease) co_return;
  // Optional so that it can be closed before the coroutine ends; if the run is dropped, destroying
  // the coroutine frame closes it.
  std::optional<BusyOverlay> overlay;
  overlay.emplace();
  co_await engine::WaitForSeconds(kOverlayWait);

  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (user && !TimeManager::Instance()->IsToday(user->signTime)) {
    // Signs in only when the table has a row for the next day, so no request goes out past the
    // table's end.
    if (DataManager::Get<SignInCsvData>(RecordKey::Int(ServerBounds::NextOf(user->signDay)))) {
      NetAPI::SignIn(ServerBounds::NextOf(user->signDay));
    }
  }

  if (user && user->level >= DataHelper::GetSystemOpenLevel(MainScreenRules::kPet)) {
    const PetTeamData* team = DataManager::Get<PetTeamData>();
    // The count is taken once, before the loop, so replies that change the team record do not
    // alter the number of catches.
    const int32_t catches = DailyRoutineRules::Catches(team ? &team->CatchCount : nullptr);
    for (int32_t i = 0; i < catches; ++i) {
      co_await engine::WaitForSeconds(kStepWait);
      NetAPI::CatchPet(0);
    }
  }

  // The catch loop may have waited for seconds, so the earlier pointer is not relied on.
  user = DataManager::Get<UserInfoData>();
  const ArenaKingData* king = DataManager::Get<ArenaKingData>();
  if (user && king && king->Id != user->roleId && user->ArenaAdore == 0) {
    // Copied because the record may be replaced during the wait. The check above skips a player
    // who is the king or whose ArenaAdore is not 0.
    const int64_t kingId = king->Id;
    co_await engine::WaitForSeconds(kStepWait);
    NetAPI::ArenaWorship(kingId);
  }

  if (const StageSvrData* tower = Tower(); tower && tower->curStageId < tower->MaxLayer) {
    co_await engine::WaitForSeconds(kStepWait);
    // Tower() is asked again after each wait. A best layer of 10005 skips the sweep but still
    // climbs; from 10007 on both run.
    if (Tower() && Tower()->MaxLayer >= kSweepFromLayer) {
      NetAPI::SweepAbyss();
      co_await engine::WaitForSeconds(kStepWait);
    }
    if (Tower() && Tower()->MaxLayer >= kClimbFromLayer) {
      // The bound is read from the store at each check: replies that raise
      // the best layer meanwhile extend the climb.
      for (int32_t layer = Tower()->curStageId; Tower() && layer <= Tower()->MaxLayer; ++layer) {
        NetAPI::BeginAbyss(layer);
        const StageCsvData* row = DataManager::Get<StageCsvData>(RecordKey::Int(layer));
        const std::size_t monsters = row ? row->monster.size() : 0;
        // The fight's length is imitated at two seconds per monster, so three monsters take six
        // seconds; a layer without a row ends at once.
        for (std::size_t i = 0; i < monsters; ++i) co_await engine::WaitForSeconds(kSecondsPerMonster);
        const StageSvrData* after = Tower();
        // randomCode is read after the fight's wait, so it comes from the record as it stands
        // then, or is 0 without one.
        NetAPI::EndAbyss(layer, true, after ? after->randomCode : 0);
        co_await engine::WaitForSeconds(kStepWait);
      }
    }
  }

  // Ids are collected instead of pointers, because claiming a reward and waiting may change the
  // task list; the loop below looks each one up again and skips those that are gone.
  std::vector<int32_t> taskIds;
  if (const auto tasks = DataManager::GetList<TaskSvrData>()) {
    for (const TaskSvrData* task : *tasks) taskIds.push_back(task->Id);
  }
  for (const int32_t id : taskIds) {
    const TaskSvrData* task = DataManager::Get<TaskSvrData>(RecordKey::Int(id));
    if (!task || !task->TaskCsv) continue;
    if (!DailyRoutineRules::Claims(*task, *task->TaskCsv, HeldForHandIn(*task->TaskCsv))) continue;
    NetAPI::GetTaskReward(id);
    co_await engine::WaitForSeconds(kStepWait);
  }

  // Closes the overlay before AutoDothing starts; otherwise it would stay open until the
  // coroutine's end.
  overlay.reset();
  if (Debuger::autoCon) TimeManager::Instance()->AutoDothing();
}

}  // namespace MainDailyRoutine
