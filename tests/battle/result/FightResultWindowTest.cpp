/*
 * Exercises the battle result window end to end: a test fills the store with stage, item or title
 * rows, opens the window with boxed arguments in the order stage id, result, reward list,
 * treasure, and reads back what the template shows. Reward lists are id|count entries joined by
 * semicolons. The battle window and the windows reached on leaving are journal windows, so
 * navigation is compared as an ordered list of opens. The journal also collects the opens done
 * during setup, so a test empties it with TakeJournal before the action it measures.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "battle/result/ResultFixture.h"
#include "data/tables/TitleCsvData.h"
#include "engine/NullAudioDevice.h"

namespace {

using resulttest::AddItem;
using resulttest::AddRecord;
using resulttest::AddRow;
using resulttest::AddStage;

using FightResultWindowTest = resulttest::ResultTest;

TEST_F(FightResultWindowTest, TheTemplateHasEverythingTheWindowBinds) {
  ui_testing::ExpectEveryRegisteredWindowFindsItsObjects(*engine_);
}

TEST_F(FightResultWindowTest, AWinShowsCoinAndExperienceAsTextsAndOtherItemsAsIcons) {
  AddStage(101);
  AddItem(110001);
  // Ids 100001 and 100003 fill the two text fields, so of the three entries just 110001 becomes an
  // icon. One icon keeps the smallest sizes, frame 280 and grid 150.
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|500;100003|20;110001|3")});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"FightWin"});
  EXPECT_EQ(TextAt("FightWin/getGold/txt_Val"), "500");
  EXPECT_EQ(TextAt("FightWin/getExp/txt_Val"), "20");
  EXPECT_EQ(ShownIcons("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 1);
  EXPECT_EQ(HeightAt("FightWin/Reward"), 280);
  EXPECT_EQ(HeightAt("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 150);

  // Nine icons make three rows; the next result reuses the cells.
  std::string nine;
  // The same id nine times, with counts 1 to 9: entries are not merged by id, so nine icons are
  // expected. At four to a row that is three rows.
  for (int i = 0; i < 9; ++i) nine += (i ? ";" : "") + std::to_string(110001) + "|" + std::to_string(i + 1);
  OpenResult({int32_t{101}, int32_t{1}, nine});
  EXPECT_EQ(ShownIcons("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 9);
  EXPECT_EQ(HeightAt("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 394);
  EXPECT_EQ(HeightAt("FightWin/Reward"), 564);
  EXPECT_EQ(TextAt("FightWin/getGold/txt_Val"), "0");

  // An empty reward must also undo the previous result: the nine cells are hidden, the texts fall
  // back to 0 and the frame shrinks from 564 to 280.
  OpenResult({int32_t{101}, int32_t{1}, std::string("")});
  EXPECT_EQ(ShownIcons("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 0);
  EXPECT_EQ(TextAt("FightWin/getExp/txt_Val"), "0");
  EXPECT_EQ(HeightAt("FightWin/Reward"), 280);
}

TEST_F(FightResultWindowTest, ATitleInTheRewardOpensItsCardInsteadOfAnIcon) {
  AddStage(101);
  AddRow<TitleCsvData>("500000,hero,1,5,,tt_hero,desc");
  // 500000 has a title row and 500099 has none; neither may leave an icon in the grid.
  OpenResult({int32_t{101}, int32_t{1}, std::string("500000|1;500099|1")});
  EXPECT_EQ(ShownIcons("FightWin/Reward/Scroll_PropElement/Viewport/Content"), 0);
  ASSERT_TRUE(WindowShown(WindowID::PopupWindow));
  EXPECT_TRUE(engine::GameObject::Find("UIRoot/UIWin/Dialog/p_PopupWindow/Center/GetTitle")->ActiveSelf());
}

TEST_F(FightResultWindowTest, AWonAdventureWithTreasureOffersItOutsideTheHiddenModeOnly) {
  AddStage(101, 1);
  AddItem(110001);
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|5"), std::string("110001|2")});
  ASSERT_TRUE(WindowShown(WindowID::PopupWindow));
  EXPECT_EQ(TextAtPopup("Center/OneBtnText/Content/Text"), "途中发现宝藏");
  StepFrames();
  EXPECT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_PopupWindow/Center/OneBtnText/btnGrid/btnOk"));
  ASSERT_TRUE(WindowShown(WindowID::PopupWindow));
  EXPECT_TRUE(engine::GameObject::Find("UIRoot/UIWin/Dialog/p_PopupWindow/Center/GetProp")->ActiveSelf());
  // Closed here so that the hidden-mode check below cannot be confused by a popup left over from
  // this part.
  Manager().CloseWindow(WindowID::PopupWindow);
  EXPECT_EQ(Result()->State().treasure, "110001|2");

  GameSettings::SetEggshell(true);
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|5"), std::string("110001|2")});
  EXPECT_FALSE(WindowShown(WindowID::PopupWindow));
  // A result without the fourth argument carries no treasure.
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|5")});
  EXPECT_EQ(Result()->State().treasure, "");
}

TEST_F(FightResultWindowTest, AnAdventureResultDuringHangUpStartsTheNextRoundButADeifyStageDoesNot) {
  AddStage(101, 1);
  AddStage(701, 7);
  Manager().OpenWindow(WindowID::HangUpWindow);
  Fights().HangUp = true;
  // Drops the entry written by opening the hang-up window, so the journal holds just what the
  // three results cause.
  TakeJournal();
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|5")});
  OpenResult({int32_t{101}, int32_t{2}});
  OpenResult({int32_t{701}, int32_t{1}, std::string("100001|5")});
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"HangUpWindow.NextRound", "HangUpWindow.NextRound"}));
  Fights().HangUp = false;
  OpenResult({int32_t{101}, int32_t{1}, std::string("100001|5")});
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
}

TEST_F(FightResultWindowTest, EveryStageKindLeadsBackToItsOwnWindowAndLeavesNoBattleOpen) {
  AddStage(101, 1, 1);
  AddStage(501, 5);
  AddStage(901, 9);
  AddStage(1001, 10);
  AddStage(1101, 11);
  // One way out of the result: the button path is relative to the window's centre, and opened is
  // the whole journal expected after the tap, in order. Stages 2000 and 2100 have no stage row, so
  // their way back has to come from the id.
  struct Case {
    int32_t stageId;
    int32_t result;
    const char* button;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {101, 2, "FightLoss/btnCloseLoss",
       {"MainWindow()", "MainTitleWindow(2)", "StageWindow()", "CharpterWindow(row 101, 10)"}},
      {501, 1, "FightWin/btnCloseWin", {"MainWindow()", "MainTitleWindow(2)", "TowerWindow()"}},
      {901, 2, "FightLoss/btnCloseLoss", {"MainWindow()", "MainTitleWindow(2)", "BossWindow(1)"}},
      {1001, 1, "FightWin/btnCloseWin", {"MainWindow()", "MainTitleWindow(2)", "BossWindow(2)"}},
      {2000, 2, "FightLoss/btnCloseLoss", {"MainWindow()", "MainTitleWindow(1)", "TreasureHuntWindow()"}},
      {2100, 1, "FightWin/btnCloseWin", {"MainWindow()", "MainTitleWindow(1)", "TreasureHuntWindow()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageId);
    // Opened anew for each case, since the tap is expected to close it; without this the last
    // check would pass trivially.
    Manager().OpenWindow(WindowID::FightWindow);
    OpenResult({c.stageId, c.result, std::string("")});
    TakeJournal();
    Tap(c.button);
    EXPECT_EQ(TakeJournal(), c.opened);
    EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));
    EXPECT_FALSE(WindowShown(WindowID::FightWindow));
  }
}

TEST_F(FightResultWindowTest, LeavingAWonAdventureEndsTheAutomaticLoopAndAnnouncesANewChapterOnce) {
  // Stage 110 is in chapter 1 and its successor 201 in chapter 2. With the record at 201 and
  // lastStage still 110, leaving the result crosses into a chapter not yet announced.
  AddStage(110, 1, 1, 201);
  AddStage(201, 1, 2);
  StageSvrData& adventure = AddRecord(StageSvrData::EST_Adventure);
  adventure.StageId = 201;
  adventure.lastStage = 110;
  Fights().autoAdventureNum = 5;
  Fights().autoAdventureStage = 110;
  OpenResult({int32_t{110}, int32_t{1}, std::string("")});
  Tap("FightWin/btnCloseWin");
  EXPECT_EQ(Fights().autoAdventureNum, 0);
  EXPECT_EQ(Fights().autoAdventureStage, 0);
  ASSERT_TRUE(WindowShown(WindowID::PopupWindow));
  EXPECT_TRUE(engine::GameObject::Find("UIRoot/UIWin/Dialog/p_PopupWindow/Center/NewStage")->ActiveSelf());
  // Moving lastStage from 110 to 201 is what marks the chapter as announced, so the second win
  // below opens no popup.
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(1))->lastStage, 201);

  Manager().CloseWindow(WindowID::PopupWindow);
  OpenResult({int32_t{110}, int32_t{1}, std::string("")});
  Tap("FightWin/btnCloseWin");
  EXPECT_FALSE(WindowShown(WindowID::PopupWindow)) << "the new chapter shows once";
}

TEST_F(FightResultWindowTest, OpenedWithoutArgumentsItClosesAndTakesTheBattleWindowWithIt) {
  Manager().OpenWindow(WindowID::FightWindow);
  OpenResult({});
  EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));
  EXPECT_FALSE(WindowShown(WindowID::FightWindow));
  // The early close must not leave the window subscribed, or a later practice reply would reach a
  // closed window.
  EXPECT_EQ(NotifierManager::ObserverCount("StagePracticeBegin"), 0u);
}

}  // namespace
