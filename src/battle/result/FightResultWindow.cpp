#include "battle/result/FightResultWindow.h"

#include <string>
#include <utility>

#include "app/EventNames.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/ResultRules.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kRankSlots = 3;
constexpr const char* kWorldBossPanels[] = {"WorldBossLoss", "WorldBossWin", "WorldBossExit"};

}  // namespace

void FightResultWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindPanels();
  for (const char* panel : kWorldBossPanels) {
    Wire(Bind<engine::ui::Button>(std::string("Center/") + panel + "/btnCloseWin"), [this] {
      SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
      BackToWorldBoss();
    });
  }
  const std::string reward = "Center/WorldBossWin/Reward/Info/";
  killIcon = Bind<engine::ui::Image>(reward + "ParticipationReward/1/Icon");
  killVal = Bind<engine::ui::Text>(reward + "ParticipationReward/1/Value");
  rankVal = Bind<engine::ui::Text>(reward + "RankReward/Ranking");
  rankRewardGroup_ = BindObject(reward + "RankReward");
  for (int n = 1; n <= kRankSlots; ++n) {
    const std::string slot = reward + "RankReward/" + std::to_string(n);
    listRankIcon.push_back(Bind<engine::ui::Image>(slot + "/Icon"));
    listRankVal.push_back(Bind<engine::ui::Text>(slot + "/Value"));
  }
}

void FightResultWindow::BindPanels() {
  FightWin = BindObject("Center/FightWin");
  FightLoss = BindObject("Center/FightLoss");
  ExperimentStop = BindObject("Center/ExperimentStop");
  ExperimentEnd = BindObject("Center/ExperimentEnd");
  CompetitionWin = BindObject("Center/CompetitionWin");
  WorldBossWin = BindObject("Center/WorldBossWin");
  WorldBossLoss = BindObject("Center/WorldBossLoss");
  WorldBossExit = BindObject("Center/WorldBossExit");
  WildBossWin = BindObject("Center/WildBossWin");

  btnCloseWin = Bind<engine::ui::Button>("Center/FightWin/btnCloseWin");
  GetExp = Bind<engine::ui::Text>("Center/FightWin/getExp/txt_Val");
  GetGold = Bind<engine::ui::Text>("Center/FightWin/getGold/txt_Val");
  RewardRt = Bind<engine::RectTransform>("Center/FightWin/Reward");
  GridRt = Bind<engine::RectTransform>("Center/FightWin/Reward/Scroll_PropElement/Viewport/Content");
  btnCloseLoss = Bind<engine::ui::Button>("Center/FightLoss/btnCloseLoss");

  winScore = Bind<engine::ui::Text>("Center/ExperimentStop/CurrentScore/txtValue");
  winMaxScore = Bind<engine::ui::Text>("Center/ExperimentStop/MaxScore/txtValue");
  winWave = Bind<engine::ui::Text>("Center/ExperimentStop/CurrentWave/txtTitle");
  btnEnd = Bind<engine::ui::Button>("Center/ExperimentStop/Btns/btnEnd");
  btnContinue = Bind<engine::ui::Button>("Center/ExperimentStop/Btns/btnContinue");
  btnBack = Bind<engine::ui::Button>("Center/ExperimentStop/Btns/btnBack");

  failScore = Bind<engine::ui::Text>("Center/ExperimentEnd/CurrentScore/txtValue");
  failMaxScore = Bind<engine::ui::Text>("Center/ExperimentEnd/MaxScore/txtValue");
  failWave = Bind<engine::ui::Text>("Center/ExperimentEnd/CurrentWave/txtTitle");
  failGridRt = Bind<engine::RectTransform>("Center/ExperimentEnd/Reward/Scroll_PropElement/Viewport/Content");
  btnfailBack = Bind<engine::ui::Button>("Center/ExperimentEnd/btnCloseWin");
  failHeadline_ = Bind<engine::ui::Image>("Center/ExperimentEnd/img_Win");

  btncloseCompetition = Bind<engine::ui::Button>("Center/CompetitionWin/btnCloseWin");
  resultImg = Bind<engine::ui::Image>("Center/CompetitionWin/ResultImage");
  playerIcon_ = BindObject("Center/CompetitionWin/playerIcon");
  if (engine::GameObject* model = BindObject("Center/CompetitionWin/playerIcon/chaotian_front_idle")) {
    playerModel = model;
  }
  resultNow = Bind<engine::ui::Text>("Center/CompetitionWin/RankingResult/Text/Value");
  resultChan = Bind<engine::ui::Text>("Center/CompetitionWin/RankingResult/Text/Difference");

  btnWildBossBack_ = Bind<engine::ui::Button>("Center/WildBossWin/btnCloseWin");
  wildRewardRt_ = Bind<engine::RectTransform>("Center/WildBossWin/Reward");
  wildGridRt_ = Bind<engine::RectTransform>("Center/WildBossWin/Reward/Scroll_PropElement/Viewport/Content");
}

void FightResultWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::StagePracticeBegin, this, &FightResultWindow::StagePracticeBegin);
  Observers().Add(GameStageEvents::StagePracticeFinish, this, &FightResultWindow::StagePracticeFinish);
  treasure = "";

  int32_t result = 0;
  if (args.size() < 2 || !ResultRules::ReadInt(args[0], StageId) || !ResultRules::ReadInt(args[1], result)) {
    if (!args.empty()) engine::Log::Error("FightResultWindow: opened without a stage id and a result; it closes");
    OnClose();
    return;
  }
  const StageCsvData* row = StageRow();
  const eFightScene scene = FightManager::Instance()->FightScene;
  const ResultRules::Panels panels = ResultRules::ChoosePanels(StageId, result, row, scene);
  if (!panels.Any()) {
    engine::Log::Error("FightResultWindow: nothing to show for stage " + std::to_string(StageId) + " with result " +
                       std::to_string(result) + "; it closes");
    OnClose();
    return;
  }
  const std::pair<engine::GameObject*, bool> shown[] = {
      {FightWin, panels.FightWin},         {FightLoss, panels.FightLoss},
      {ExperimentStop, panels.ExperimentStop}, {ExperimentEnd, panels.ExperimentEnd},
      {CompetitionWin, panels.CompetitionWin}, {WorldBossWin, panels.WorldBossWin},
      {WorldBossExit, panels.WorldBossExit},   {WorldBossLoss, panels.WorldBossLoss},
      {WildBossWin, panels.WildBossWin}};
  for (const auto& [panel, show] : shown) {
    if (panel) panel->SetActive(show);
  }

  const std::string third = args.size() > 2 ? ResultRules::ReadText(args[2]) : "";
  if (row || scene == eFightScene::PVP) {
    int32_t rank = FightManager::Instance()->PVPRank;
    if (scene == eFightScene::PVP && (args.size() < 3 || !ResultRules::ReadInt(args[2], rank))) {
      engine::Log::Error("FightResultWindow: an arena result without the new rank; the rank is shown unchanged");
    }
    const bool practice = row && row->Type == ResultRules::kPracticeStageType;
    if (result != ResultRules::kWin) {
      if (scene == eFightScene::PVP) {
        ShowCompetitionResult(false, rank);
      } else if (practice) {
        ShowPracticeFail(false);
      } else {
        ShowLoss();
      }
    } else if (scene == eFightScene::PVP) {
      ShowCompetitionResult(true, rank);
    } else if (practice) {
      const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
      if (record && ResultRules::PracticeOver(record->Status)) {
        if (ExperimentEnd) ExperimentEnd->SetActive(true);
        if (ExperimentStop) ExperimentStop->SetActive(false);
        ShowPracticeFail(true);
      } else {
        ShowPracticeWin();
      }
    } else {
      if (args.size() >= 4) treasure = ResultRules::ReadText(args[3]);
      ShowWinReward(third);
    }
    return;
  }
  if (StageId == ResultRules::kTreasureHuntStage || StageId == ResultRules::kRandomEventStage) {
    if (result != ResultRules::kWin) {
      ShowLoss();
    } else {
      ShowWinReward(third);
    }
  } else if (StageId < ResultRules::kWildBossStageBase) {
    ShowWorldBossReward();
  } else if (StageId > ResultRules::kWildBossStageBase) {
    if (result == ResultRules::kWin) {
      ShowWildBossReward(third);
    } else {
      WildBossLoss();
    }
  }
}

void FightResultWindow::OnClose() {
  Window::OnClose();
  StopAllRoutines();
  Windows().CloseWindow(WindowID::FightWindow);
}

void FightResultWindow::Wire(engine::ui::Button* button, std::function<void()> action) {
  ControlSteps::Wire(button, *this, std::nullopt, std::move(action));
}

const StageCsvData* FightResultWindow::StageRow() const {
  return DataManager::Get<StageCsvData>(RecordKey::Int(StageId));
}

void FightResultWindow::OpenMain(int32_t titleTab) {
  IWindowManager& windows = Windows();
  windows.OpenWindow(WindowID::MainWindow);
  windows.OpenWindow(WindowID::MainTitleWindow, {titleTab});
}
