/*
 * Draws the practice window from the stored practice record and sends the player's begin and
 * settle requests. Opening, a tab change and a settle reply all end in ShowWinData, which copies
 * the record, picks the stage to fight, then draws drops and buttons from that choice. Start and
 * Continue meet in BeginShownStage, which files the stage before asking for it. The replies come
 * back through the observers added in OnOpen, so a button press by itself does not redraw the
 * window.
 */
#include "features/stages/ExperimentWindow.h"

#include <memory>
#include <optional>

#include "app/EventNames.h"
#include "battle/screen/StageFightStart.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/PracticeRules.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"

namespace {


const StageSvrData* PracticeRecord() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
}

const StageCsvData* StageRow(int32_t id) { return DataManager::Get<StageCsvData>(RecordKey::Int(id)); }

// Files a new object copied from the given record, so later edits of the window's stageSvr do not
// reach the store until Store is called again.
void Store(const StageSvrData& record) { DataManager::AddOrUpdateSvrData(std::make_shared<StageSvrData>(record)); }

}  // namespace

void ExperimentWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  btnStart = Bind<engine::ui::Button>("Center/Btns/btnStart");
  btnEnd = Bind<engine::ui::Button>("Center/Btns/btnEnd");
  btnContinue = Bind<engine::ui::Button>("Center/Btns/btnContinue");
  Score = Bind<engine::ui::Text>("Center/Score");
  dropGrid = Bind<engine::RectTransform>("Center/Drop/dropGrid");
  tabs = Bind<Table>("Center/Tabs");
  // Read here, before ShowDrops first resizes the grid. Taken later, a stretched height could
  // become the base and the grid would not shrink back.
  if (engine::RectTransform* grid = dropGrid.Get()) baseGridHeight_ = grid->SizeDelta().y;

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnStart.Get(), *this, eSEType::ui_Button01, [this] { OnStart(); });
  ControlSteps::Wire(btnContinue.Get(), *this, eSEType::ui_Button01, [this] { OnContinue(); });
  ControlSteps::Wire(btnEnd.Get(), *this, eSEType::ui_Button01, [] { NetAPI::FinishPractice(); });
  if (Table* table = tabs.Get()) table->changeTab = [this](int32_t index) { ChangeTab(index); };
}

void ExperimentWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::StagePracticeBegin, this, &ExperimentWindow::StagePracticeBegin);
  Observers().Add(GameStageEvents::StagePracticeFinish, this, &ExperimentWindow::StagePracticeFinish);
  // The window is kept between openings, and ChangeTab ignores the tab already shown. Closed on
  // tab 2 and reopened on tab 2, it would otherwise keep the old drawing.
  winType = 0;
  const StageSvrData* record = PracticeRecord();
  const std::optional<int32_t> openRun =
      record && record->Status == PracticeRules::kRunOpen ? std::optional<int32_t>(record->Diff) : std::nullopt;
  const int32_t diff = PracticeRules::OpeningDifficulty(ControlSteps::FirstInt(args, 1), openRun);
  // The tab bar's highlight follows the difficulty drawn.
  if (Table* table = tabs.Get()) {
    // Nothing is drawn directly in this branch: the drawing is left to the changeTab callback
    // wired in OnCreate.
    table->SetTabIndex(diff, false);
  } else {
    ChangeTab(diff);
  }
}

void ExperimentWindow::OnClose() {
  Window::OnClose();
  // The result screen opens this window over the main screen with the bar
  // in its feature mode; without this the bottom bar stayed hidden.
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void ExperimentWindow::ChangeTab(int32_t index) {
  // Tabs count from 1, so 0 and anything above kDifficulties are ignored and winType stays a valid
  // difficulty once one is drawn.
  if (index < 1 || index > PracticeRules::kDifficulties || index == winType) return;
  winType = index;
  ShowWinData();
}

void ExperimentWindow::ShowWinData() {
  const StageSvrData* stored = PracticeRecord();
  if (stored) {
    stageSvr = *stored;
  } else {
    stageSvr = StageSvrData();
    stageSvr.Id = StageSvrData::EST_Practice;
  }
  // Has to come before ShowDrops, which returns early without a stage and does not hide surplus
  // cells itself. Going from five drops to three would otherwise leave two old cells visible.
  listDrop.HideAll();
  // ShowStage sets this to true but does not clear it, so a finished run would go on blocking
  // Continue after a new one began.
  passed = false;
  const auto best = stageSvr.dicScore.find(winType);
  ControlSteps::SetText(Score.Get(), best == stageSvr.dicScore.end() ? "0" : std::to_string(best->second));
  ShowStage();
  ShowDrops();
  // Read after ShowStage. The choice depends on the record's status and on whether the tab shown
  // is the run's own difficulty; Continue and Settle share one flag and appear together.
  const PracticeRules::Buttons buttons = PracticeRules::ButtonsOf(stageSvr.Status, winType, stageSvr.Diff);
  ControlSteps::SetActive(btnStart ? &btnStart->GetGameObject() : nullptr, buttons.start);
  ControlSteps::SetActive(btnEnd ? &btnEnd->GetGameObject() : nullptr, buttons.settle);
  ControlSteps::SetActive(btnContinue ? &btnContinue->GetGameObject() : nullptr, buttons.settle);
}

void ExperimentWindow::ShowStage() {
  // Without an open run the stages kept in the record are those of a run
  // already settled: a new run begins at the first stage of the tab shown,
  // whatever difficulty the last one had.
  if (stageSvr.Status != PracticeRules::kRunOpen) {
    shownStage = DataAPI::GetPracticeStage(winType);
    return;
  }
  // An open run is resolved in order: the record's current stage, the tab's first stage if none is
  // recorded as fought, then the successor of the last one. With no current stage row, StageId 12
  // and nextStage 13, stage 13 becomes current and is stored.
  shownStage = StageRow(stageSvr.curStageId);
  if (shownStage) return;
  if (stageSvr.StageId <= 0) {
    shownStage = DataAPI::GetPracticeStage(winType);
    return;
  }
  const StageCsvData* last = StageRow(stageSvr.StageId);
  // shownStage is null here, so ShowDrops draws nothing and BeginShownStage sends nothing.
  if (!last) return;
  if (last->nextStage <= 0) {
    passed = true;
    // With no next stage, the last one stays on show so its drops can still be drawn, while passed
    // makes OnContinue answer with a tip.
    shownStage = last;
    return;
  }
  stageSvr.curStageId = last->nextStage;
  Store(stageSvr);
  shownStage = StageRow(last->nextStage);
}

void ExperimentWindow::ShowDrops() {
  if (!shownStage) return;
  engine::RectTransform* grid = dropGrid.Get();
  if (!grid) return;
  const std::vector<int32_t>& drops = shownStage->droppreview;
  for (std::size_t i = 0; i < drops.size(); ++i) {
    if (PropElement* cell = listDrop.Show(i, grid)) cell->ShowGetDrop(drops[i], 0, 1, {.showinfo = true});
  }
  const std::optional<float> height = PracticeRules::DropGridHeight(static_cast<int32_t>(drops.size()));
  // No computed height means the drops need no extra room, so the template's height is restored
  // after a longer list.
  grid->SetSizeDelta({grid->SizeDelta().x, height.value_or(baseGridHeight_)});
}

void ExperimentWindow::OnStart() {
  if (stageSvr.Status == PracticeRules::kNoneLeftToday) {
    Windows().ShowTips(kNoneLeftTip);
    return;
  }
  BeginShownStage();
}

void ExperimentWindow::OnContinue() {
  if (passed) {
    Windows().ShowTips(kPassedTip);
    return;
  }
  BeginShownStage();
}

// The shared end of Start and Continue. For a new run the record may still name a stage of the
// settled one, say 25, while the tab shows stage 1; 1 is then stored before the request goes out.
void ExperimentWindow::BeginShownStage() {
  if (!shownStage) return;
  // The battle fights and reports the record's stage, so it is the one asked for.
  if (stageSvr.curStageId != shownStage->Id) {
    stageSvr.curStageId = shownStage->Id;
    Store(stageSvr);
  }
  NetAPI::BeginPractice(shownStage->Id, winType);
}

bool ExperimentWindow::StagePracticeBegin(const std::string& /*code*/, int32_t /*stageId*/) {
  // Practice fights carry a kind of their own, so no earlier fight's kind
  // (and the demon card bonus with it) leaks into them.
  StageFightStart::Open(StageSvrData::EST_Practice, ePVEType::Adventure);
  return false;
}

bool ExperimentWindow::StagePracticeFinish(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // The proxy stores the record before raising the event, so this reads the settled run. The
  // result screen gets the stage last recorded, not the one shown next.
  if (const StageSvrData* record = PracticeRecord()) {
    Windows().OpenWindow(WindowID::FightResultWindow,
                         {record->StageId, int32_t{1}, std::string(), std::string()});
  }
  ShowWinData();
  return false;
}
