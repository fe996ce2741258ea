/*
 * Checks the chapter window, where a player picks a stage, a difficulty and a number of runs, then
 * challenges or hangs up. Tests set the cleared stages, the user's levels and the choices saved in
 * GlobalData, open the window, and work its controls. A challenge saves the choices and sends a
 * begin request; the battle opens later, when the begin notification arrives and the adventure
 * record is already stored. GlobalData and the user are read at opening, so most changes to them
 * need a reopening to show.
 */
#include "features/stages/CharpterWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "battle/core/FightManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterElement.h"
#include "support/WindowLayout.h"
#include "ui/widgets/KVSDropdown.h"

namespace stagetest {
namespace {

constexpr const char* kCharpterWindow = "Normal/p_CharpterWindow/";

// The result goes into the window arguments as a const StageCsvData*, and an any_cast has to name
// exactly that type.
const StageCsvData* Row(int32_t id) { return DataManager::Get<StageCsvData>(RecordKey::Int(id)); }

class CharpterWindowTest : public StageWindowTest {
 protected:
  // Steps no frames, so tests read right after it what the opening itself has filled in.
  CharpterWindow& Open(const WindowArgs& args = {}) {
    Window* window = Manager().OpenWindow(WindowID::CharpterWindow, args);
    auto* chapter = dynamic_cast<CharpterWindow*>(window);
    if (!chapter) throw std::runtime_error("the chapter window did not open");
    return *chapter;
  }
  // The shown cells' stage ids, with "*" after a cell whose selection mark shows.
  static std::vector<std::string> Cells(const CharpterWindow& window) {
    std::vector<std::string> cells;
    for (const auto& handle : window.listCharpter) {
      const CharpterElement* cell = handle.Get();
      // Cells that are switched off are left out, since the list can hold more cells than the
      // chapter shows.
      if (!cell || !cell->GetGameObject().ActiveSelf()) continue;
      cells.push_back(std::to_string(cell->StageCsv->Id) + (cell->Select->ActiveSelf() ? "*" : ""));
    }
    return cells;
  }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
};

TEST_F(CharpterWindowTest, ListsTheClearedStagesAndTheNextOfTheChapterAndSavesTheFirstStage) {
  Cleared(1002);
  CharpterWindow& window = Open({Row(1001)});
  // Two cleared stages plus the next one to fight make three cells. With no stage saved before,
  // the first is marked and also saved.
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"1001*", "1002", "1003"}));
  EXPECT_EQ(TextOf(window.stageName), "第一章 幽暗森林");
  EXPECT_EQ(GlobalData::GetFightStage(0), 1001);
  const CharpterElement& second = *window.listCharpter[1].Get();
  EXPECT_EQ(TextOf(second.charpter), "2");
  EXPECT_EQ(TextOf(second.monsterName), "野猪");
  EXPECT_EQ(TextOf(second.monsterLv), "2级");
  EXPECT_EQ(TextOf(window.challTimes), "1");
  EXPECT_EQ(TextOf(window.Tip), CharpterWindow::kHangUpHint);
  EXPECT_EQ(window.Difficult->Options().size(), 3u);
}

TEST_F(CharpterWindowTest, PreselectsTheStageTheCallerNamesOverTheSavedOne) {
  Cleared(1004);
  GlobalData::SetFightStage(1002, 0);
  CharpterWindow& window = Open({Row(1003), 2});
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"1001", "1002", "1003*", "1004", "1005"}));
  EXPECT_EQ(window.last->StageCsv->Id, 1003);

  // Reopened without arguments: the chapter of the selection, the saved stage marked.
  Manager().CloseWindow(WindowID::CharpterWindow);
  // The mark returns to 1002, which shows that naming 1003 in the first opening only preselected
  // it and did not save it.
  Open();
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"1001", "1002*", "1003", "1004", "1005"}));
}

// The chapter's boss stage, the next to fight: its cell shows both the
// boss and the new badge, side by side inside the cell.
TEST_F(CharpterWindowTest, TheBossAndNewBadgesOfTheNextBossStageLieApartInsideTheCell) {
  // Clearing up to 1004 makes 1005 the next stage, the one cell that is both new and the boss.
  Cleared(1004);
  CharpterWindow& window = Open({Row(1001)});
  ASSERT_EQ(Cells(window).back(), "1005");
  const CharpterElement& boss = *window.listCharpter[4].Get();
  ASSERT_TRUE(boss.imgBoss->ActiveInHierarchy());
  ASSERT_TRUE(boss.imgNew->ActiveInHierarchy());
  const engine::Rect cell = testsupport::ShownBox(boss.GetGameObject());
  for (const engine::GameObject* badge : {boss.imgBoss.Get(), boss.imgNew.Get()}) {
    const engine::Rect box = testsupport::ShownBox(*badge);
    // Touching the cell's edge is allowed; only a badge reaching past it fails.
    EXPECT_TRUE(box.x >= cell.x && box.xMax() <= cell.xMax() && box.y >= cell.y && box.yMax() <= cell.yMax())
        << badge->Name() << " leaves the cell";
  }
  EXPECT_FALSE(testsupport::LayoutOverlap(testsupport::ShownBox(*boss.imgBoss), testsupport::ShownBox(*boss.imgNew)));
}

// The saved stage lies in another chapter: the first stage is the target,
// although no cell shows the mark.
TEST_F(CharpterWindowTest, ChallengeTargetsTheFirstStageWhenTheSavedOneIsElsewhere) {
  // Clearing 1015 opens the chapter that starts at 1021, while the saved 1013 stays behind in an
  // earlier one.
  Cleared(1015);
  GlobalData::SetFightStage(1013, 0);
  CharpterWindow& window = Open({Row(1021)});
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"1021"}));
  Tap(std::string(kCharpterWindow) + "Center/btnChallenge");
  const auto sent = BeginRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].stageid(), 1021);
  EXPECT_EQ(GlobalData::GetFightStage(0), 1021);
}

TEST_F(CharpterWindowTest, ChallengeSavesTheRunAndSendsTheDifficultyPlusOne) {
  Cleared(1003);
  user_->deifylevel = 150;
  GlobalData::SetFightTimes(3);
  CharpterWindow& window = Open({Row(1001)});
  // Deify level 150 adds four entries to the three that are listed without one.
  EXPECT_EQ(window.Difficult->Options().size(), 7u);
  window.listCharpter[1]->btnClick->OnClick().Invoke();
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"1001", "1002*", "1003", "1004"}));

  struct Case {
    int index;
    int32_t sentDiff;
  };
  // The dropdown counts from 0 and the request from 1, so index 2 is sent as 3. The saved
  // difficulty stays the plain index.
  for (const Case& c : {Case{2, 3}, Case{3, 4}}) {
    SCOPED_TRACE(c.index);
    // No change callback runs, so the challenge has to read the dropdown's value at the moment of
    // the tap.
    window.Difficult->SetValueWithoutNotify(c.index);
    Tap(std::string(kCharpterWindow) + "Center/btnChallenge");
    const auto sent = BeginRequests();
    ASSERT_FALSE(sent.empty());
    // Requests pile up over the passes, so the last one belongs to this case.
    EXPECT_EQ(sent.back().stageid(), 1002);
    EXPECT_EQ(sent.back().diff(), c.sentDiff);
    EXPECT_EQ(sent.back().times(), 3);
    EXPECT_EQ(GlobalData::GetFightDiffcult(), c.index);
    // The stage is saved separately for each difficulty index.
    EXPECT_EQ(GlobalData::GetFightStage(c.index), 1002);
    EXPECT_EQ(GlobalData::GetFightTimes(), 3);
  }
}

TEST_F(CharpterWindowTest, ChallengeWithAFullBagSavesTheRunButSendsNothing) {
  Cleared(1001);
  // A hundred pieces fill the bag. The run is saved all the same: one tap on add raises the times
  // from 1 to 2, and that 2 is kept although the challenge is refused.
  for (int32_t id = 1; id <= 100; ++id) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    DataManager::AddOrUpdateSvrData(piece);
  }
  Open({Row(1001)});
  Tap(std::string(kCharpterWindow) + "Center/Times/btnAdd");
  Tap(std::string(kCharpterWindow) + "Center/btnChallenge");
  EXPECT_TRUE(BeginRequests().empty());
  EXPECT_EQ(GlobalData::GetFightTimes(), 2);
  EXPECT_EQ(GlobalData::GetFightStage(0), 1001);
  EXPECT_EQ(Tips(), std::vector<std::string>{"装备背包已满，请先清理"});
}

TEST_F(CharpterWindowTest, TimesFollowTheVipLimitTheSliderAndTheButtons) {
  Cleared(1001);
  user_->viplv = 1;  // five more consecutive runs
  GlobalData::SetFightTimes(20);
  CharpterWindow& window = Open({Row(1001)});
  // Ten runs plus five for the VIP level give 15, and the saved 20 is cut down to it.
  EXPECT_EQ(window.maxTime, 15);
  EXPECT_EQ(window.chooseTime, 15);
  EXPECT_FLOAT_EQ(window.chooseVal->Value(), 1.0f);
  EXPECT_FALSE(window.btnAdd->IsInteractable());

  // A disabled add button still says why.
  Tap(std::string(kCharpterWindow) + "Center/Times/btnAdd");
  EXPECT_EQ(window.chooseTime, 15);
  ASSERT_EQ(Tips().size(), 1u);

  Tap(std::string(kCharpterWindow) + "Center/Times/btnReduce");
  EXPECT_EQ(window.chooseTime, 14);
  EXPECT_EQ(TextOf(window.challTimes), "14");
  // The slider spreads 1 to the limit over 0 to 1, so 14 of 15 runs is (14 - 1) / (15 - 1).
  EXPECT_FLOAT_EQ(window.chooseVal->Value(), 13.0f / 14.0f);
  EXPECT_TRUE(window.btnAdd->IsInteractable());

  user_->viplv = 0;
  // The limit changes with the VIP level only after a reopening, here from 15 to 10.
  Manager().CloseWindow(WindowID::CharpterWindow);
  Open({Row(1001)});
  // Half way between 1 and 10 lies 5.5, and the whole number below it is expected. At 0 the count
  // must still be 1, never 0.
  window.chooseVal->SetValue(0.5f);
  EXPECT_EQ(window.chooseTime, 5);
  window.chooseVal->SetValue(0.0f);
  EXPECT_EQ(window.chooseTime, 1);
  EXPECT_FALSE(window.btnReduce->IsInteractable());
  window.chooseVal->SetValue(1.0f);
  EXPECT_EQ(window.chooseTime, 10);
}

TEST_F(CharpterWindowTest, ADeifyDifficultyAboveTheDeifyLevelReadsAsHard) {
  Cleared(1001);
  user_->deifylevel = 120;
  // Index 4 is a deify entry that level 120 does not reach, so the window falls back to index 1.
  GlobalData::SetFightDiffcult(4);
  CharpterWindow& window = Open({Row(1001)});
  EXPECT_EQ(window.Difficult->Value(), 1);
  EXPECT_TRUE(KVSDropdown::IsDifficultyFree("封神100", 150));
  EXPECT_FALSE(KVSDropdown::IsDifficultyFree("封神300", 150));
}

TEST_F(CharpterWindowTest, BeginReplyOpensTheBattleWithTheAdventureRecord) {
  Cleared(1001);
  CharpterWindow& window = Open({Row(1001)});
  // Both values are set wrong beforehand, so the right ones can only come from the reply's
  // handler.
  FightManager::GetSingleton()->FightScene = eFightScene::PVP;
  FightManager::GetSingleton()->pVEType = ePVEType::Demon;
  auto record = std::make_shared<StageSvrData>();
  record->Id = StageSvrData::EST_Adventure;
  record->curStageId = 1001;
  // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would change
  // the code.
  record->randomCode = 9007199254740993;
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, StageSvrData::EST_Adventure);

  EXPECT_FALSE(window.IsActive);
  EXPECT_EQ(FightManager::GetSingleton()->FightScene, eFightScene::PVE);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Adventure);
  const auto fights = OpensOf(WindowID::FightWindow);
  ASSERT_EQ(fights.size(), 1u);
  ASSERT_EQ(fights[0].size(), 1u);
  // The pointer form of any_cast gives null for another type instead of throwing, so the next line
  // can report it.
  const auto* stage = std::any_cast<std::shared_ptr<const StageSvrData>>(&fights[0][0]);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ((*stage)->randomCode, 9007199254740993);

  // Closed, the window no longer answers begin replies.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, StageSvrData::EST_Adventure);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
}

TEST_F(CharpterWindowTest, HangUpNeedsAClearedStageAndTheVipLevelThenHandsOverTheBeginReply) {
  Cleared(1001);
  // Stage 1002 is not cleared yet, so the first tap gets the hint about clearing. With 1001 saved
  // and the window reopened, the second tap fails only on the VIP level.
  GlobalData::SetFightStage(1002, 0);
  Open({Row(1001)});
  Tap(std::string(kCharpterWindow) + "Center/btnHangUp");
  GlobalData::SetFightStage(1001, 0);
  Manager().CloseWindow(WindowID::CharpterWindow);
  Open({Row(1001)});
  Tap(std::string(kCharpterWindow) + "Center/btnHangUp");
  EXPECT_EQ(Tips(), (std::vector<std::string>{CharpterWindow::kHangUpHint, CharpterWindow::kHangUpVipHint}));
  EXPECT_TRUE(OpensOf(WindowID::HangUpWindow).empty());

  // No reopening is needed here: the tap itself checks the VIP level.
  user_->viplv = 1;
  Tap(std::string(kCharpterWindow) + "Center/btnHangUp");
  const auto hangUps = OpensOf(WindowID::HangUpWindow);
  ASSERT_EQ(hangUps.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(hangUps[0].at(0)), 1001);
  // The chapter window must have dropped its observer by now; otherwise it would open a fight on
  // the begin reply meant for the hang-up.
  EXPECT_EQ(NotifierManager::ObserverCount(GameStageEvents::StageAdventureBegin), 0u);
}

class StageTemplatesTest : public ui_testing::WindowTest {};

TEST_F(StageTemplatesTest, EveryStageWindowFindsItsObjects) {
  // The stage classes are made known to the engine before the templates are checked.
  RegisterStageClasses(engine_->Components());
  ui_testing::ExpectEveryRegisteredWindowFindsItsObjects(*engine_);
}

}  // namespace
}  // namespace stagetest
