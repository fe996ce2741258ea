// The stage-result panels: a won stage with its rewards and treasure, a lost
// one, and where their buttons lead for each stage kind.
#include <memory>
#include <string>

#include "app/GameSettings.h"
#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultRules.h"
#include "battle/result/RewardText.h"
#include "battle/series/IHangUpRound.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"

namespace {

// This id and the next fill the two counters and take no icon in the grid.
constexpr int32_t kExpItem = 100003;
constexpr int32_t kCoinItem = 100001;
// Reward ids from here up are looked up as titles; lower ones become icons, apart from the two
// above.
constexpr int32_t kFirstTitleId = 500000;
// "Treasure found on the way".
constexpr int32_t kTreasureFoundText = 10006;
constexpr int32_t kCharpterWindowFrom = 10;
// Seconds a dungeon result stays before the series goes on by itself.
constexpr float kDungeonContinueDelay = 2.0f;

void SetHeight(engine::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace

// Resets the panel, sorts the reward entries into counters, icons and titles, sizes the grid, and
// then lets the stage type decide what follows on its own.
void FightResultWindow::ShowWinReward(const std::string& reward) {
  if (GetGold) GetGold->SetText("0");
  if (GetExp) GetExp->SetText("0");
  // Icons and heights persist between fights, so they are reset even when the reward is empty.
  listRewardIcon.HideAll();
  const ResultRules::RewardFrame single = ResultRules::RewardFrameFor(0);
  SetHeight(RewardRt, single.frame);
  SetHeight(GridRt, single.grid);
  if (GridRt) GridRt->SetLocalPosition({0, 0, 0});

  if (!reward.empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    size_t icons = 0;
    for (const auto& entry : RewardText::Parse(reward, "reward")) {
      const int32_t id = entry[0];
      // Both counter ids are below kFirstTitleId, so they must be tested before the icon branch.
      // The amount is set, not added: a second entry with the same id replaces the first.
      if (id == kExpItem) {
        if (GetExp) GetExp->SetText(std::to_string(entry[1]));
      } else if (id == kCoinItem) {
        if (GetGold) GetGold->SetText(std::to_string(entry[1]));
      } else if (id < kFirstTitleId) {
        if (PropElement* cell = listRewardIcon.Show(icons, GridRt)) {
          cell->ShowGetDrop(id, entry[1], entry.size() >= 3 ? entry[2] : 1, {.showinfo = true});
          ++icons;
        }
      } else if (const auto* title = DataManager::Get<TitleCsvData>(RecordKey::Int(id))) {
        Windows().OpenGetTitle(*title);
      }
    }
    // Only icons count here: experience, coins and five items still make two rows.
    const ResultRules::RewardFrame frame = ResultRules::RewardFrameFor(static_cast<int32_t>(icons));
    SetHeight(GridRt, frame.grid);
    SetHeight(RewardRt, frame.frame);
  }

  // Wired before the row is looked up, because treasure-hunt and random-event results can come
  // without one and still need their button.
  Wire(btnCloseWin, [this] { ContinueStage(true); });
  const StageCsvData* row = StageRow();
  if (!row) return;
  if (StageCsvData::IsDungeon(row->Type)) StartRoutine(DelayContinuue());
  if (!StageCsvData::IsAdventure(row->Type)) return;
  if (!GameSettings::Eggshell() && !treasure.empty()) {
    // The callback runs later, when this window may hold another fight's treasure, so it keeps a
    // copy and does not capture the window.
    const std::string found = treasure;
    IWindowManager& windows = Windows();
    windows.OpenOneBtnPopup(Localization::GetText(kTreasureFoundText, ""), [&windows, found] {
      windows.OpenGetProp(RewardText::Parse(found, "treasure"));
    });
  }
  if (row->Type == StageSvrData::EST_Adventure) StartNextHangUpRound();
}

// A lost dungeon stage continues by itself after the delay, and a lost adventure stage starts the
// next hang-up round, as after a win.
void FightResultWindow::ShowLoss() {
  Wire(btnCloseLoss, [this] { ContinueStage(false); });
  const StageCsvData* row = StageRow();
  if (!row) return;
  if (StageCsvData::IsDungeon(row->Type)) StartRoutine(DelayContinuue());
  if (row->Type == StageSvrData::EST_Adventure) StartNextHangUpRound();
}

// The HangUp flag alone is not enough: the round is started through the HangUpWindow, so that
// window must be open and found.
void FightResultWindow::StartNextHangUpRound() const {
  if (!FightManager::Instance()->HangUp) return;
  if (!Windows().IsWindowOpen(WindowID::HangUpWindow)) return;
  if (auto* hangUp = Windows().Find<IHangUpRound>(WindowID::HangUpWindow)) hangUp->NextRound();
}

engine::Routine FightResultWindow::DelayContinuue() {
  co_await engine::WaitForSeconds(kDungeonContinueDelay);
  // The window may have been closed during the wait, so its state is checked again before
  // continuing.
  if (IsActive) FightManager::Instance()->AutoContinuue();
}

// The order of the tests matters. Treasure-hunt and random-event stages come first because they
// need no stage row; dungeon stages are handed to FightManager without closing anything here; the
// remaining types close this window and open the one they belong to.
void FightResultWindow::ContinueStage(bool won) {
  SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
  IWindowManager& windows = Windows();
  if (StageId == ResultRules::kTreasureHuntStage || StageId == ResultRules::kRandomEventStage) {
    OnClose();
    OpenMain(1);
    windows.OpenWindow(WindowID::TreasureHuntWindow);
    return;
  }
  const StageCsvData* row = StageRow();
  if (!row) return;
  if (StageCsvData::IsDungeon(row->Type)) {
    FightManager::Instance()->DoneDungeonFight();
    return;
  }
  WindowID target = WindowID::None;
  WindowArgs targetArgs;
  switch (row->Type) {
    case 1:
    case 7:
      OnClose();
      FightManager::Instance()->ClearAutoSet();
      OpenMain(2);
      windows.OpenWindow(WindowID::StageWindow);
      windows.OpenWindow(WindowID::CharpterWindow, {row, kCharpterWindowFrom});
      // Comes after both windows are open and only for a win, since it may open a new-stage window
      // of its own.
      if (won) CheckNewChapter(*row);
      return;
    case 5:
      target = WindowID::TowerWindow;
      break;
    case 9:
      target = WindowID::BossWindow;
      // Types 9 and 10 share one window and differ only in the number passed to it.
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
      return;
  }
  OnClose();
  OpenMain(2);
  windows.OpenWindow(target, targetArgs);
}

// Announces a new chapter once per advance: it returns when lastStage has caught up with StageId,
// and otherwise brings it up to date at the end, even when nothing was announced.
void FightResultWindow::CheckNewChapter(const StageCsvData& row) {
  const StageSvrData* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  if (!adventure || adventure->lastStage >= adventure->StageId) return;
  const StageCsvData* next = DataManager::Get<StageCsvData>(RecordKey::Int(row.nextStage));
  // A next stage in the same chapter is not announced.
  if (next && next->chapter > row.chapter) Windows().OpenNewStage(*next);
  // The fetched record is const, so a changed copy is handed back to the store.
  auto updated = std::make_shared<StageSvrData>(*adventure);
  updated->lastStage = updated->StageId;
  DataManager::AddOrUpdateSvrData(std::move(updated));
}
