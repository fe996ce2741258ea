// The practice panels: a wave won (continue, end or leave) and the practice
// over with its drops, and the practice events observed while open.
#include <memory>
#include <string>

#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultRules.h"
#include "battle/series/SeriesWindows.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// Looked up anew at each use and not kept, because the stored record can be replaced between the
// opening and a click.
const StageSvrData* PracticeRecord() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
}

}  // namespace

// Shared by both practice panels, which pass their own three texts. A missing stage row skips only
// the wave text; a missing record ends the method after it.
void FightResultWindow::ShowPracticeTexts(engine::ui::Text* wave, engine::ui::Text* score, engine::ui::Text* maxScore) {
  if (const StageCsvData* row = StageRow()) {
    ControlSteps::SetText(wave, TextFormat::Format(row->chaptername, {std::to_string(row->stage)}));
  }
  const StageSvrData* record = PracticeRecord();
  if (!record) {
    engine::Log::Error("FightResultWindow: a practice result without the practice record");
    return;
  }
  ControlSteps::SetText(score, std::to_string(record->Score));
  // The best score is kept per Diff, so it is looked up under the record's current one; no entry
  // reads as 0.
  const auto best = record->dicScore.find(record->Diff);
  ControlSteps::SetText(maxScore, best == record->dicScore.end() ? "0" : std::to_string(best->second));
}

void FightResultWindow::BackToPractice(int32_t titleTab) {
  OnClose();
  OpenMain(titleTab);
  Windows().OpenWindow(WindowID::ExperimentWindow);
}

void FightResultWindow::ShowPracticeWin() {
  ShowPracticeTexts(winWave, winScore, winMaxScore);
  Wire(btnContinue, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01);
    // Read at the click, not at the opening. A curStageId of 0 gives a tip instead of a request.
    // The battle itself is opened by StagePracticeBegin, not here.
    const StageSvrData* record = PracticeRecord();
    if (record && record->curStageId != 0) {
      NetAPI::BeginPractice(record->curStageId, record->Diff);
    } else {
      Windows().ShowTips("已通关");
    }
  });
  Wire(btnEnd, [] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01);
    // Only sends the request; the window is left when StagePracticeFinish is called.
    NetAPI::FinishPractice();
  });
  Wire(btnBack, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToPractice(1);
  });
}

// Fills the practice-over panel for both outcomes: win picks only the headline sprite. The drops
// come from the practice record, not from the opening arguments.
void FightResultWindow::ShowPracticeFail(bool win) {
  if (failGridRt) failGridRt->SetLocalPosition({0, 0, 0});
  if (failHeadline_) {
    failHeadline_->SetSprite(
        ResourceManager::GetSingleton()->GetSprite("main", win ? "ui_main_finish_success01" : "ui_main_finish_fail01"));
  }
  ShowPracticeTexts(failWave, failScore, failMaxScore);
  size_t shown = 0;
  const StageSvrData* record = PracticeRecord();
  if (record && record->Drop && !record->Drop->empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    for (const auto& drop : *record->Drop) {
      // An entry needs at least two numbers; a shorter one is skipped without using up a cell.
      if (drop.size() < 2) continue;
      if (PropElement* cell = failRewardIcon.Show(shown, failGridRt)) {
        cell->ShowGetDrop(drop[0], drop[1], drop.size() >= 3 ? drop[2] : 1);
        ++shown;
      }
    }
  }
  // The cells are reused, so those beyond the current drops may still be active from an earlier
  // result. With no drops this hides them all.
  failRewardIcon.HideFrom(shown);
  if (failGridRt) {
    // Five drops make two rows, so the height is 2 x 138 - 28 = 248.
    failGridRt->SetSizeDelta(
        {failGridRt->SizeDelta().x, ResultRules::PracticeGridHeight(static_cast<int32_t>(shown))});
  }
  Wire(btnfailBack, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToPractice(1);
  });
}

// arg is used only when there is no practice record yet: it becomes the stage of the new one. An
// existing record is used as it stands.
bool FightResultWindow::StagePracticeBegin(const std::string& code, int32_t arg) {
  const StageSvrData* record = PracticeRecord();
  if (!record) {
    auto created = std::make_shared<StageSvrData>();
    created->Id = StageSvrData::EST_Practice;
    created->curStageId = arg;
    // Taken before the move, which leaves created empty. The pointer is used again below, so the
    // object has to stay alive in the store until then.
    record = created.get();
    DataManager::AddOrUpdateSvrData(std::move(created));
  }
  // ChoosePanels shows the arena panel whenever the scene is PVP, so a scene left from an arena
  // fight would spoil the next practice result.
  FightManager::Instance()->FightScene = eFightScene::PVE;
  // Closes every window, this one included, then opens the battle.
  SeriesWindows::OpenFightWindow(*record);
  return false;
}

bool FightResultWindow::StagePracticeFinish(const std::string& code, const NotifierManager::Args& args) {
  BackToPractice(2);
  return false;
}
