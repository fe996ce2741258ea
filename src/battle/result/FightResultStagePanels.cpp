/*
 * Shows a won or lost stage and decides where the player goes next. After Bind, ShowWinReward or
 * ShowLoss fills its panel and wires its button to ContinueStage, which picks the next window by
 * stage id first and stage type second. Two paths go on without a press: a dungeon stage through
 * the delayed routine, and an adventure stage through the hang-up window's next round. A won
 * chapter stage also checks whether a new chapter has opened and records that in the data store.
 */
#include "battle/result/FightResultStagePanels.h"

#include <memory>
#include <string>

#include "app/GameSettings.h"
#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultState.h"
#include "battle/result/FightResultSteps.h"
#include "battle/result/ResultRules.h"
#include "battle/result/RewardText.h"
#include "battle/series/IHangUpRound.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Experience and coin are written into their own texts by ShowWinReward and take no icon cell.
constexpr int32_t kExpItem = 100003;
constexpr int32_t kCoinItem = 100001;
// Reward ids from this one up are looked up as titles; the smaller ones, experience and coin
// aside, are shown as item icons.
constexpr int32_t kFirstTitleId = 500000;
// "Treasure found on the way".
constexpr int32_t kTreasureFoundText = 10006;
constexpr int32_t kCharpterWindowFrom = 10;
constexpr float kDungeonContinueDelay = 2.0f;

using FightResultSteps::SetHeight;

}  // namespace

void FightResultStagePanels::Bind(PanelBinder center) {
  parts_.FightWin = center.BindObject("FightWin");
  parts_.FightLoss = center.BindObject("FightLoss");
  parts_.btnCloseWin = center.Bind<engine::ui::Button>("FightWin/btnCloseWin");
  parts_.GetExp = center.Bind<engine::ui::Text>("FightWin/getExp/txt_Val");
  parts_.GetGold = center.Bind<engine::ui::Text>("FightWin/getGold/txt_Val");
  parts_.RewardRt = center.Bind<engine::RectTransform>("FightWin/Reward");
  parts_.GridRt = center.Bind<engine::RectTransform>("FightWin/Reward/Scroll_PropElement/Viewport/Content");
  parts_.btnCloseLoss = center.Bind<engine::ui::Button>("FightLoss/btnCloseLoss");
}

void FightResultStagePanels::SetShown(bool win, bool loss) {
  ControlSteps::SetActive(parts_.FightWin.Get(), win);
  ControlSteps::SetActive(parts_.FightLoss.Get(), loss);
}

void FightResultStagePanels::ShowWinReward(const std::string& reward) {
  engine::ui::Text* GetGold = parts_.GetGold.Get();
  engine::ui::Text* GetExp = parts_.GetExp.Get();
  engine::RectTransform* RewardRt = parts_.RewardRt.Get();
  engine::RectTransform* GridRt = parts_.GridRt.Get();
  if (GetGold) GetGold->SetText("0");
  if (GetExp) GetExp->SetText("0");
  // Everything is reset before the reward is read, so an empty reward shows zeros, no icons and
  // the smallest request's frame, that for 0 icons.
  parts_.listRewardIcon.HideAll();
  const ResultRules::RewardFrame single = ResultRules::RewardFrameFor(0);
  SetHeight(RewardRt, single.frame);
  SetHeight(GridRt, single.grid);
  if (GridRt) GridRt->SetLocalPosition({0, 0, 0});

  if (!reward.empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    size_t icons = 0;
    // Sorts the entries by id. For example {100003, 50}, {100001, 200} and {200001, 3} give
    // experience "50", coin "200" and one icon, so the frame is sized for 1. Experience and coin
    // are set, not added up: a repeated id shows its last amount.
    for (const auto& entry : RewardText::Parse(reward, "reward")) {
      const int32_t id = entry[0];
      if (id == kExpItem) {
        if (GetExp) GetExp->SetText(std::to_string(entry[1]));
      } else if (id == kCoinItem) {
        if (GetGold) GetGold->SetText(std::to_string(entry[1]));
      } else if (id < kFirstTitleId) {
        if (PropElement* cell = parts_.listRewardIcon.Show(icons, GridRt)) {
          cell->ShowGetDrop(id, entry[1], entry.size() >= 3 ? entry[2] : 1, {.showinfo = true});
          ++icons;
        }
      } else if (const auto* title = DataManager::Get<TitleCsvData>(RecordKey::Int(id))) {
        // A title opens its own window instead of taking a cell; an id without a title row is
        // passed over.
        owner_.Windows().OpenGetTitle(*title);
      }
    }
    const ResultRules::RewardFrame frame = ResultRules::RewardFrameFor(static_cast<int32_t>(icons));
    SetHeight(GridRt, frame.grid);
    SetHeight(RewardRt, frame.frame);
  }

  // Wired before the returns below, so the button has its action even when the stage row is
  // missing.
  ControlSteps::Wire(parts_.btnCloseWin.Get(), owner_, std::nullopt, [this] { ContinueStage(true); });
  const StageCsvData* row = state_.StageRow();
  if (!row) return;
  if (StageCsvData::IsDungeon(row->Type)) owner_.StartRoutine(DelayContinuue());
  if (!StageCsvData::IsAdventure(row->Type)) return;
  if (!GameSettings::Eggshell() && !state_.treasure.empty()) {
    // Copied because the popup's action runs later, when the state may already hold another
    // opening's treasure. The action captures the manager by reference, so the manager has to
    // outlive the popup.
    const std::string found = state_.treasure;
    IWindowManager& windows = owner_.Windows();
    windows.OpenOneBtnPopup(Localization::GetText(kTreasureFoundText, ""), [&windows, found] {
      windows.OpenGetProp(RewardText::Parse(found, "treasure"));
    });
  }
  // IsAdventure let the row through above, but the hang-up loop goes on just for the type
  // EST_Adventure itself. It does not wait for the treasure popup to be answered.
  if (row->Type == StageSvrData::EST_Adventure) StartNextHangUpRound();
}

// Has the same automatic continuations as a win, so a loss does not stop a dungeon series or the
// hang-up loop here.
void FightResultStagePanels::ShowLoss() {
  ControlSteps::Wire(parts_.btnCloseLoss.Get(), owner_, std::nullopt, [this] { ContinueStage(false); });
  const StageCsvData* row = state_.StageRow();
  if (!row) return;
  if (StageCsvData::IsDungeon(row->Type)) owner_.StartRoutine(DelayContinuue());
  if (row->Type == StageSvrData::EST_Adventure) StartNextHangUpRound();
}

// Does nothing unless hang-up is on and its window is open; the round is then started by that
// window, not here.
void FightResultStagePanels::StartNextHangUpRound() const {
  if (!FightManager::Instance()->HangUp) return;
  IWindowManager& windows = owner_.Windows();
  if (!windows.IsWindowOpen(WindowID::HangUpWindow)) return;
  if (auto* hangUp = windows.Find<IHangUpRound>(WindowID::HangUpWindow)) hangUp->NextRound();
}

engine::Routine FightResultStagePanels::DelayContinuue() {
  co_await engine::WaitForSeconds(kDungeonContinueDelay);
  // The window may have closed during the wait; the series is then left alone.
  if (owner_.IsActive) FightManager::Instance()->AutoContinuue();
}

void FightResultStagePanels::ContinueStage(bool won) {
  SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
  IWindowManager& windows = owner_.Windows();
  const int32_t stageId = state_.StageId;
  // These two stages are told by id before the row is read, so they find their way back even
  // without a stage row.
  if (stageId == ResultRules::kTreasureHuntStage || stageId == ResultRules::kRandomEventStage) {
    owner_.Close();
    FightResultSteps::OpenMain(windows, 1);
    windows.OpenWindow(WindowID::TreasureHuntWindow);
    return;
  }
  const StageCsvData* row = state_.StageRow();
  if (!row) return;
  // Leaves without closing the window here: the battle manager takes over the series from this
  // point.
  if (StageCsvData::IsDungeon(row->Type)) {
    FightManager::Instance()->DoneDungeonFight();
    return;
  }
  // The switch just picks the window for the shared steps at the end. Types 1 and 7 open two
  // windows and may announce a chapter, so they finish on their own.
  WindowID target = WindowID::None;
  WindowArgs targetArgs;
  switch (row->Type) {
    case 1:
    case 7:
      owner_.Close();
      FightManager::Instance()->ClearAutoSet();
      FightResultSteps::OpenMain(windows, 2);
      windows.OpenWindow(WindowID::StageWindow);
      windows.OpenWindow(WindowID::CharpterWindow, {row, kCharpterWindowFrom});
      // Comes after the chapter window has opened, so that a new-stage window appears over it.
      if (won) CheckNewChapter(*row);
      return;
    case 5:
      target = WindowID::TowerWindow;
      break;
    // Types 9 and 10 share one window and differ in its argument, 1 or 2.
    case 9:
      target = WindowID::BossWindow;
      targetArgs = {int32_t{1}};
      break;
    case 10:
      target = WindowID::BossWindow;
      targetArgs = {int32_t{2}};
      break;
    case ResultRules::kPracticeStageType:
      target = WindowID::ExperimentWindow;
      break;
    default:
      // Returns before Close, so a type without a target leaves the result screen open.
      return;
  }
  owner_.Close();
  FightResultSteps::OpenMain(windows, 2);
  windows.OpenWindow(target, targetArgs);
}

// lastStage records how far this check has got. With lastStage 10 and StageId 11 it runs and sets
// lastStage to 11; a second call then stops at the first test, so the same progress is not
// announced twice.
void FightResultStagePanels::CheckNewChapter(const StageCsvData& row) {
  const StageSvrData* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  if (!adventure || adventure->lastStage >= adventure->StageId) return;
  const StageCsvData* next = DataManager::Get<StageCsvData>(RecordKey::Int(row.nextStage));
  if (next && next->chapter > row.chapter) owner_.Windows().OpenNewStage(*next);
  // The stored record is read-only here, so a changed copy is handed back to the store. This
  // happens even when no new chapter opened, which marks the stage as checked.
  auto updated = std::make_shared<StageSvrData>(*adventure);
  updated->lastStage = updated->StageId;
  DataManager::AddOrUpdateSvrData(std::move(updated));
}
