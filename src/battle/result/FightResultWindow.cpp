/*
 * Turns the opening arguments of a finished fight into a filled result panel. OnOpen reads the
 * stage id and result into the shared state, lets ResultRules choose the panels, hands the
 * visibility flags to the four panel objects and then calls the fill method that fits the scene,
 * stage kind and result. OnCreate has to run first, since it binds the panel objects to their
 * controls. The two practice events are passed on to the practice panels.
 */
#include "battle/result/FightResultWindow.h"

#include <string>
#include <utility>

#include "app/EventNames.h"
#include "battle/core/FightManager.h"
#include "battle/result/ResultRules.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"

void FightResultWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  stage_.Bind(BindPanel("Center"));
  practice_.Bind(BindPanel("Center"));
  arena_.Bind(BindPanel("Center/CompetitionWin"));
  boss_.Bind(BindPanel("Center"));
}

void FightResultWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::StagePracticeBegin, this, &FightResultWindow::StagePracticeBegin);
  Observers().Add(GameStageEvents::StagePracticeFinish, this, &FightResultWindow::StagePracticeFinish);
  // The state outlives an opening, so a treasure left from an earlier fight has to go before this
  // one is read.
  state_.treasure = "";

  int32_t result = 0;
  // The size test comes first so that args[0] and args[1] exist when they are read. An opening
  // with no arguments closes without a log line; a missing or unreadable value is logged as well.
  if (args.size() < 2 || !ResultRules::ReadInt(args[0], state_.StageId) || !ResultRules::ReadInt(args[1], result)) {
    if (!args.empty()) engine::Log::Error("FightResultWindow: opened without a stage id and a result; it closes");
    OnClose();
    return;
  }
  const int32_t stageId = state_.StageId;
  const StageCsvData* row = state_.StageRow();
  const eFightScene scene = FightManager::Instance()->FightScene;
  const ResultRules::Panels panels = ResultRules::ChoosePanels(stageId, result, row, scene);
  // Result 4 on an ordinary PVE stage, for instance, matches no panel.
  if (!panels.Any()) {
    engine::Log::Error("FightResultWindow: nothing to show for stage " + std::to_string(stageId) + " with result " +
                       std::to_string(result) + "; it closes");
    OnClose();
    return;
  }
  stage_.SetShown(panels.FightWin, panels.FightLoss);
  practice_.SetShown(panels.ExperimentStop, panels.ExperimentEnd);
  arena_.SetShown(panels.CompetitionWin);
  boss_.SetShown(panels.WorldBossWin, panels.WorldBossExit, panels.WorldBossLoss, panels.WildBossWin);

  const std::string third = args.size() > 2 ? ResultRules::ReadText(args[2]) : "";
  if (row || scene == eFightScene::PVP) {
    // Starts as the stored rank, and ReadInt leaves it alone on failure, so an unreadable argument
    // shows no change.
    int32_t rank = FightManager::Instance()->PVPRank;
    if (scene == eFightScene::PVP && (args.size() < 3 || !ResultRules::ReadInt(args[2], rank))) {
      engine::Log::Error("FightResultWindow: an arena result without the new rank; the rank is shown unchanged");
    }
    const bool practice = row && row->Type == ResultRules::kPracticeStageType;
    if (result != ResultRules::kWin) {
      if (scene == eFightScene::PVP) {
        arena_.ShowCompetitionResult(false, rank);
      } else if (practice) {
        practice_.ShowPracticeFail(false);
      } else {
        stage_.ShowLoss();
      }
    } else if (scene == eFightScene::PVP) {
      arena_.ShowCompetitionResult(true, rank);
    } else if (practice) {
      const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
      // Overrides the visibility set above: with no run open, the practice-over panel replaces the
      // one that offers to continue.
      if (record && ResultRules::PracticeOver(record->Status)) {
        practice_.SetShown(false, true);
        practice_.ShowPracticeFail(true);
      } else {
        practice_.ShowPracticeWin();
      }
    } else {
      // Stored before the fill, which gets the treasure through the shared state and not as a
      // parameter.
      if (args.size() >= 4) state_.treasure = ResultRules::ReadText(args[3]);
      stage_.ShowWinReward(third);
    }
    return;
  }
  // Reached without a stage row and outside PVP. Ids 2000 and 2100 also lie below the wild-boss
  // base, so they must be tested before the world-boss branch.
  if (stageId == ResultRules::kTreasureHuntStage || stageId == ResultRules::kRandomEventStage) {
    if (result != ResultRules::kWin) {
      stage_.ShowLoss();
    } else {
      stage_.ShowWinReward(third);
    }
  } else if (stageId < ResultRules::kWildBossStageBase) {
    boss_.ShowWorldBossReward();
  } else if (stageId > ResultRules::kWildBossStageBase) {
    if (result == ResultRules::kWin) {
      boss_.ShowWildBossReward(third);
    } else {
      boss_.WildBossLoss();
    }
  }
}

void FightResultWindow::OnClose() {
  Window::OnClose();
  StopAllRoutines();
  Windows().CloseWindow(WindowID::FightWindow);
}

bool FightResultWindow::StagePracticeBegin(const std::string& /*code*/, int32_t arg) {
  practice_.PracticeBegun(arg);
  return false;
}

bool FightResultWindow::StagePracticeFinish(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  practice_.PracticeFinished();
  return false;
}
