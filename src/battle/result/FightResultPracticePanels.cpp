/*
 * Shows a practice run's wave, score and drops, and turns button presses and practice events into
 * requests or window changes. Bind must come first; ShowPracticeWin or ShowPracticeFail then fills
 * its panel and wires its buttons. Continue and end send a request and change no window
 * themselves: PracticeBegun opens the battle and PracticeFinished returns to the practice window.
 * The scores and drops come from one practice record in the data store, while the wave text comes
 * from the stage row.
 */
#include "battle/result/FightResultPracticePanels.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultState.h"
#include "battle/result/FightResultSteps.h"
#include "battle/result/ResultRules.h"
#include "battle/series/SeriesWindows.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Looked up anew at each use instead of being kept, so a button handler reads the record as it
// stands at the click. Null when the store has none.
const StageSvrData* PracticeRecord() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
}

}  // namespace

void FightResultPracticePanels::Bind(PanelBinder center) {
  parts_.ExperimentStop = center.BindObject("ExperimentStop");
  parts_.ExperimentEnd = center.BindObject("ExperimentEnd");
  parts_.winScore = center.Bind<engine::ui::Text>("ExperimentStop/CurrentScore/txtValue");
  parts_.winMaxScore = center.Bind<engine::ui::Text>("ExperimentStop/MaxScore/txtValue");
  parts_.winWave = center.Bind<engine::ui::Text>("ExperimentStop/CurrentWave/txtTitle");
  parts_.btnEnd = center.Bind<engine::ui::Button>("ExperimentStop/Btns/btnEnd");
  parts_.btnContinue = center.Bind<engine::ui::Button>("ExperimentStop/Btns/btnContinue");
  parts_.btnBack = center.Bind<engine::ui::Button>("ExperimentStop/Btns/btnBack");
  parts_.failScore = center.Bind<engine::ui::Text>("ExperimentEnd/CurrentScore/txtValue");
  parts_.failMaxScore = center.Bind<engine::ui::Text>("ExperimentEnd/MaxScore/txtValue");
  parts_.failWave = center.Bind<engine::ui::Text>("ExperimentEnd/CurrentWave/txtTitle");
  parts_.failGridRt = center.Bind<engine::RectTransform>("ExperimentEnd/Reward/Scroll_PropElement/Viewport/Content");
  parts_.btnfailBack = center.Bind<engine::ui::Button>("ExperimentEnd/btnCloseWin");
  parts_.failHeadline = center.Bind<engine::ui::Image>("ExperimentEnd/img_Win");
}

void FightResultPracticePanels::SetShown(bool stop, bool end) {
  ControlSteps::SetActive(parts_.ExperimentStop.Get(), stop);
  ControlSteps::SetActive(parts_.ExperimentEnd.Get(), end);
}

// Both panels share this, each passing its own texts. The wave needs just the stage row and is
// written first, so it appears even when the missing record ends the method early; the score texts
// then keep what they had.
void FightResultPracticePanels::ShowPracticeTexts(engine::ui::Text* wave, engine::ui::Text* score,
                                                  engine::ui::Text* maxScore) {
  if (const StageCsvData* row = state_.StageRow()) {
    ControlSteps::SetText(wave, TextFormat::Format(row->chaptername, {std::to_string(row->stage)}));
  }
  const StageSvrData* record = PracticeRecord();
  if (!record) {
    engine::Log::Error("FightResultWindow: a practice result without the practice record");
    return;
  }
  ControlSteps::SetText(score, std::to_string(record->Score));
  // Best scores are kept per Diff. With Diff 2 and a score stored for 1 alone, the text is "0".
  const auto best = record->dicScore.find(record->Diff);
  ControlSteps::SetText(maxScore, best == record->dicScore.end() ? "0" : std::to_string(best->second));
}

// The practice window opens last, over the main window and the top bar. The buttons pass tab 1,
// PracticeFinished passes tab 2.
void FightResultPracticePanels::BackToPractice(int32_t titleTab) {
  owner_.Close();
  FightResultSteps::OpenMain(owner_.Windows(), titleTab);
  owner_.Windows().OpenWindow(WindowID::ExperimentWindow);
}

void FightResultPracticePanels::ShowPracticeWin() {
  ShowPracticeTexts(parts_.winWave.Get(), parts_.winScore.Get(), parts_.winMaxScore.Get());
  ControlSteps::Wire(parts_.btnContinue.Get(), owner_, std::nullopt, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01);
    const StageSvrData* record = PracticeRecord();
    // A curStageId of 0 means there is no stage to go on to, so no request is sent and a tip says
    // the practice is already cleared. A missing record ends the same way.
    if (record && record->curStageId != 0) {
      NetAPI::BeginPractice(record->curStageId, record->Diff);
    } else {
      owner_.Windows().ShowTips("已通关");
    }
  });
  // The panel stays open after this click; the way back follows with PracticeFinished.
  ControlSteps::Wire(parts_.btnEnd.Get(), owner_, std::nullopt, [] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01);
    NetAPI::FinishPractice();
  });
  ControlSteps::Wire(parts_.btnBack.Get(), owner_, std::nullopt, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToPractice(1);
  });
}

// win affects the headline picture alone; texts, drops and the button are the same either way.
void FightResultPracticePanels::ShowPracticeFail(bool win) {
  engine::RectTransform* failGridRt = parts_.failGridRt.Get();
  // Undoes the scrolling of an earlier showing, so the list begins at its start.
  if (failGridRt) failGridRt->SetLocalPosition({0, 0, 0});
  if (engine::ui::Image* headline = parts_.failHeadline.Get()) {
    headline->SetSprite(
        ResourceManager::GetSingleton()->GetSprite("main", win ? "ui_main_finish_success01" : "ui_main_finish_fail01"));
  }
  ShowPracticeTexts(parts_.failWave.Get(), parts_.failScore.Get(), parts_.failMaxScore.Get());
  size_t shown = 0;
  const StageSvrData* record = PracticeRecord();
  if (record && record->Drop && !record->Drop->empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    for (const auto& drop : *record->Drop) {
      // A drop needs at least an item and an amount; shorter ones are skipped and take no cell. A
      // missing third number counts as 1.
      if (drop.size() < 2) continue;
      if (PropElement* cell = parts_.failRewardIcon.Show(shown, failGridRt)) {
        cell->ShowGetDrop(drop[0], drop[1], drop.size() >= 3 ? drop[2] : 1);
        ++shown;
      }
    }
  }
  // Cells are refilled from index 0 and the surplus is hidden afterwards: with five cells from
  // before and three drops now, those at 3 and 4 go. It stands outside the if so that a result
  // without drops hides them all.
  parts_.failRewardIcon.HideFrom(shown);
  if (failGridRt) {
    failGridRt->SetSizeDelta(
        {failGridRt->SizeDelta().x, ResultRules::PracticeGridHeight(static_cast<int32_t>(shown))});
  }
  ControlSteps::Wire(parts_.btnfailBack.Get(), owner_, std::nullopt, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToPractice(1);
  });
}

// stageId serves to build a record when the store has none; an existing record goes to the battle
// as it is.
void FightResultPracticePanels::PracticeBegun(int32_t stageId) {
  const StageSvrData* record = PracticeRecord();
  if (!record) {
    auto created = std::make_shared<StageSvrData>();
    created->Id = StageSvrData::EST_Practice;
    created->curStageId = stageId;
    // Taken before the move, because created is empty afterwards. From then on the store's share
    // has to keep the record alive for OpenFightWindow below.
    record = created.get();
    DataManager::AddOrUpdateSvrData(std::move(created));
  }
  // Set before the battle opens, so the scene is already PVE when its window starts.
  FightManager::Instance()->FightScene = eFightScene::PVE;
  // Closes every window, this one included, then opens the battle.
  SeriesWindows::OpenFightWindow(*record);
}

void FightResultPracticePanels::PracticeFinished() { BackToPractice(2); }
