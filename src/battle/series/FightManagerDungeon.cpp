// The dungeon series: a chosen number of dungeon fights, each begun when the
// result window of the one before is left or continues by itself.
#include <array>
#include <memory>
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "battle/core/FightManager.h"
#include "battle/series/FightSeriesObservers.h"
#include "battle/series/SeriesRules.h"
#include "battle/series/SeriesWindows.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Handle.h"
#include "net/NetAPI.h"
#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

namespace {

// "Your level is above this dungeon's".
constexpr int32_t kLevelTooHighText = 10005;
// The top bar's tab of the main screen's features.
constexpr int32_t kMainTitleFeatures = 2;

}  // namespace

// Keeps a pointer to the stage row, which must therefore outlive the series. One observer serves
// every fight until EndDungeonFight removes it, unlike the adventure's, which is registered anew
// for each run.
void FightManager::StartDungeonFight(const StageCsvData& stageCsv, int32_t Times) {
  DungeonStage = &stageCsv;
  DungeonTimes = Times;
  DungeonTotal = Times;
  SeriesObservers().Reg<int32_t>("StageDungeonBegin", GameStageEvents::StageDungeonBegin,
                                 [this](const std::string& code, int32_t stageId) { return StageDungeonBegin(code, stageId); });
  BeginDungeonFight();
}

// Runs before each fight, so decomposition, buffs, level and bag space are checked afresh every
// time. Only when all checks pass is a begin request sent, and StageDungeonBegin takes over from
// there.
void FightManager::BeginDungeonFight() {
  if (!DungeonStage) {
    Debuger::LogError("副本连战没有副本，无法开始");
    return;
  }
  if (GameSettings::AutoAdventure() || GameSettings::Eggshell()) {
    std::array<bool, 7> flags = GlobalData::GetDecomposeSet();
    // Changes a local array only; the player's stored choice stays as it is.
    if (GameSettings::Eggshell()) flags[4] = true;
    SeriesRules::AutoDecompose(flags);
  }
  if (GameSettings::Eggshell()) {
    if (!SeriesRules::HasActiveBuff(10)) SeriesRules::UseBuffItem(100230, 100234);
    if (!SeriesRules::HasActiveBuff(11) && Debuger::autoExp) SeriesRules::UseBuffItem(100231, 100235);
    if (!SeriesRules::HasActiveBuff(9)) SeriesRules::UseBuffItem(100233, 100241);
  }

  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const std::vector<int32_t>& entry = DungeonStage->entrylevel;
  // The second entry is the highest level admitted: with 20, a level 20 player enters and a level
  // 21 player is turned away. Without that entry or a user record there is no limit.
  if (entry.size() >= 2 && user && user->level > entry[1]) {
    // Cleared at once so that AutoContinuue starts nothing while the popup is still open.
    DungeonTimes = 0;
    // The popup may be answered after the manager is gone, so its button holds a handle rather
    // than this.
    engine::Handle<FightManager> self(this);
    WindowService().OpenOneBtnPopup(Localization::GetText(kLevelTooHighText, ""), [self] {
      if (FightManager* manager = self.Get()) manager->EndDungeonFight();
    });
    return;
  }
  if (DataHelper::EquipFull()) {
    EndDungeonFight();
    return;
  }
  NetAPI::BeginDungeon(DungeonStage->Id, 1);
}

// A fight is counted when its begin is answered, not when it is requested. Of 3 fights, 2 are left
// once the first has begun.
bool FightManager::StageDungeonBegin(const std::string& code, int32_t stageId) {
  DungeonTimes -= 1;
  const StageCsvData* row = DataManager::Get<StageCsvData>(RecordKey::Int(stageId));
  if (!row) {
    Debuger::LogError("副本开始的关卡 " + std::to_string(stageId) + " 没有配置，无法进入战斗");
    return false;
  }
  // Records are kept per stage type, not per stage, so the row's type is the key.
  const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(row->Type));
  if (!record) {
    auto created = std::make_shared<StageSvrData>();
    created->Id = row->Type;
    created->curStageId = row->Id;
    // The pointer is taken before the move below empties the shared pointer.
    record = created.get();
    DataManager::AddOrUpdateSvrData(std::move(created));
  }
  FightScene = eFightScene::PVE;
  pVEType = ePVEType::Dungeon;
  SeriesWindows::OpenFightWindow(*record);
  return false;
}

// Leaving the result window either begins the next fight or, with none left, returns to the main
// screen.
void FightManager::DoneDungeonFight() {
  WindowService().CloseWindow(WindowID::FightResultWindow);
  if (DungeonTimes <= 0) {
    EndDungeonFight();
  } else {
    BeginDungeonFight();
  }
}

// Differs from DoneDungeonFight when no fights are left: it does nothing, and the result window
// stays open for the player.
void FightManager::AutoContinuue() {
  if (DungeonTimes <= 0) return;
  WindowService().CloseWindow(WindowID::FightResultWindow);
  BeginDungeonFight();
}

// The observer goes first, so a late begin answer opens no fight over the main screen.
void FightManager::EndDungeonFight() {
  SeriesObservers().Unreg("StageDungeonBegin");
  IWindowManager& windows = WindowService();
  windows.OpenWindow(WindowID::MainWindow);
  windows.OpenWindow(WindowID::MainTitleWindow, {kMainTitleFeatures});
  // The stage type counts from 1 and the window's argument from 0, so type 1 opens with 0, as does
  // a series without a stage.
  windows.OpenWindow(WindowID::InstanceWindow, {DungeonStage ? DungeonStage->Type - 1 : 0});
}
