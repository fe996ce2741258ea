/*
 * Checks the result panels that depend on more than the reward list: arena, world boss, wild boss
 * and practice. Each test puts the records and table rows a panel reads into the store, opens the
 * result window, and compares the visible panel, its texts and the windows its button leads to.
 * The fight scene, the stage id and the stage row's type together select the panel. Practice also
 * reacts to notifications standing in for server replies, so those tests send the event themselves
 * and check that the window leaves. Several tests reopen the window to show that nothing from the
 * previous result survives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/result/ResultFixture.h"
#include "data/records/SkinSvrData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/WorldBossRewardCsvData.h"
#include "proto/client/Stage.pb.h"

namespace {

namespace protomsg = com::halcyon::protomsg;
using resulttest::AddItem;
using resulttest::AddRecord;
using resulttest::AddRow;
using resulttest::AddStage;

using ResultPanelsTest = resulttest::ResultTest;

TEST_F(ResultPanelsTest, TheArenaShowsTheRankChangeAndItsButtonKeepsTheNewRank) {
  Fights().FightScene = eFightScene::PVP;
  // -1 means no known rank, which counts as 101: a new rank of 40 is therefore a rise of 101 - 40
  // = 61.
  Fights().PVPRank = -1;
  Manager().OpenWindow(WindowID::FightWindow);
  OpenResult({int32_t{0}, int32_t{1}, int32_t{40}});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CompetitionWin"});
  EXPECT_EQ(TextAt("CompetitionWin/RankingResult/Text/Value"), "40");
  EXPECT_EQ(TextAt("CompetitionWin/RankingResult/Text/Difference"), "<color=#4CFF51>↑61</color>");
  TakeJournal();
  Tap("CompetitionWin/btnCloseWin");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "CompetitionWindow(2)"}));
  EXPECT_EQ(Fights().PVPRank, 40);
  EXPECT_FALSE(WindowShown(WindowID::FightWindow));

  // The next result compares with the rank the button stored.
  OpenResult({int32_t{0}, int32_t{2}, int32_t{42}});
  EXPECT_EQ(TextAt("CompetitionWin/RankingResult/Text/Difference"), "<color=#E93F48>↓2</color>");
  // With neither an old nor a new rank there is nothing to compare, so the difference text must be
  // empty, not a leftover from the result before.
  Fights().PVPRank = -1;
  OpenResult({int32_t{0}, int32_t{2}, int32_t{-1}});
  EXPECT_EQ(TextAt("CompetitionWin/RankingResult/Text/Value"), "未上榜");
  EXPECT_EQ(TextAt("CompetitionWin/RankingResult/Text/Difference"), "");
}

TEST_F(ResultPanelsTest, TheArenaModelFollowsTheWornSkinAndStaysWithoutOne) {
  Fights().FightScene = eFightScene::PVP;
  OpenResult({int32_t{0}, int32_t{1}, int32_t{3}});
  engine::GameObject* original = Result()->Arena().Controls().playerModel.Get();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->Name(), "chaotian_front_idle") << "the template's own model without a worn skin";

  // The template has to be in place before the window opens again; its path contains the zl/hero
  // cell of the skin row below.
  AddTemplate("Art/Char/zl/hero/hero_front_idle", R"({ "name": "hero_front_idle", "rect": {} })");
  const auto* row = AddRow<SkinCsvData>("1,400001,1,hero,zl/hero,icon,,,,,dres,drop");
  auto skin = std::make_shared<SkinSvrData>();
  skin->Id = 400001;
  skin->SkinCsv = row;
  skin->isWear = true;
  DataManager::AddOrUpdateSvrData(std::move(skin));
  OpenResult({int32_t{0}, int32_t{1}, int32_t{3}});
  engine::GameObject* model = Result()->Arena().Controls().playerModel.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Name(), "hero");
  EXPECT_EQ(model->GetTransform().Parent()->GetGameObject().Name(), "playerIcon");
  OpenResult({int32_t{0}, int32_t{1}, int32_t{3}});
  // Compares addresses, not names: reopening with an unchanged skin must not build a second model.
  EXPECT_EQ(Result()->Arena().Controls().playerModel.Get(), model) << "the same skin keeps its model";
}

TEST_F(ResultPanelsTest, TheWorldBossShowsTheRewardsOfThePlayersRankBand) {
  AddItem(100002);
  AddItem(110001);
  // The participation reward of 12345 is expected as 1万, that is, whole units of ten thousand with
  // the rest dropped.
  AddRow<ConstantCsvData>("24,name,100002|12345,desc");
  AddRow<WorldBossRewardCsvData>("1,3,1,110001|50");
  // This band runs from rank 4 to rank 10 and the one above from 1 to 3, so rank 5 gets 20 and
  // 300. It has two rewards, which is why the third slot must be hidden.
  AddRow<WorldBossRewardCsvData>("2,10,4,110001|20;100002|300");
  auto boss = std::make_shared<WorldBossData>();
  boss->Id = WorldBossData::kUpdatedKey;
  boss->Rank = 5;
  // Taken before the pointer is moved into the store; the test later changes the rank through this
  // reference.
  WorldBossData& record = *boss;
  DataManager::AddOrUpdateSvrData(std::move(boss));

  OpenResult({int32_t{0}, int32_t{1}});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"WorldBossWin"});
  const std::string info = "WorldBossWin/Reward/Info/";
  EXPECT_EQ(TextAt(info + "ParticipationReward/1/Value"), "1万");
  EXPECT_EQ(TextAt(info + "RankReward/Ranking"), "5");
  EXPECT_EQ(TextAt(info + "RankReward/1/Value"), "20");
  EXPECT_EQ(TextAt(info + "RankReward/2/Value"), "300");
  ASSERT_NE(ObjectAt(info + "RankReward/3"), nullptr);
  EXPECT_FALSE(ObjectAt(info + "RankReward/3")->ActiveSelf());

  // Rank 0 fits neither band, so the rank reward block is hidden. The check looks inside
  // WorldBossWin although the loss panel is showing; ObjectAt can find objects under a hidden
  // panel.
  record.Rank = 0;
  OpenResult({int32_t{0}, int32_t{3}});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"WorldBossLoss"});
  EXPECT_FALSE(ObjectAt(info + "RankReward")->ActiveSelf());
  TakeJournal();
  Tap("WorldBossLoss/btnCloseWin");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "WorldBossWindow()"}));
}

TEST_F(ResultPanelsTest, AWildBossWinShowsEveryEntryAsAnIconAndLeadsBackToTheBoss) {
  for (int32_t id : {110001, 110002, 110003, 110004}) AddItem(id);
  auto boss = std::make_shared<WildBossData>();
  boss->Id = 7;
  DataManager::AddOrUpdateSvrData(std::move(boss));
  // Stage 81007 stands for wild boss 7, the id less 81000, which is the record the button hands
  // on. Unlike in the ordinary win, 100001 becomes an icon here too, making five icons in two
  // rows.
  OpenResult({int32_t{81007}, int32_t{1}, std::string("110001|1;110002|2;110003|3;110004|4;100001|50")});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"WildBossWin"});
  EXPECT_EQ(ShownIcons("WildBossWin/Reward/Scroll_PropElement/Viewport/Content"), 5);
  EXPECT_EQ(HeightAt("WildBossWin/Reward/Scroll_PropElement/Viewport/Content"), 256);
  EXPECT_EQ(HeightAt("WildBossWin/Reward"), 426);
  TakeJournal();
  Tap("WildBossWin/btnCloseWin");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "FieldBossWindow(boss 7)"}));

  OpenResult({int32_t{81007}, int32_t{1}, std::string("110001|1")});
  EXPECT_EQ(ShownIcons("WildBossWin/Reward/Scroll_PropElement/Viewport/Content"), 1) << "cells are reused";
}

TEST_F(ResultPanelsTest, AWildBossThatSurvivedShowsTheLossPanelWiredBackToTheBoss) {
  auto boss = std::make_shared<WildBossData>();
  boss->Id = 7;
  DataManager::AddOrUpdateSvrData(std::move(boss));
  // Both outcomes short of a win must give a panel with a working button, or the player would be
  // stuck on the result.
  for (const int32_t result : {2, 3}) {
    SCOPED_TRACE(result);
    OpenResult({int32_t{81007}, result, std::string("")});
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"FightLoss"});
    TakeJournal();
    Tap("FightLoss/btnCloseLoss");
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "FieldBossWindow(boss 7)"}));
  }
  // The hidden mode goes back at once.
  GameSettings::SetEggshell(true);
  OpenResult({int32_t{81007}, int32_t{3}, std::string("")});
  EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));
}

// Sets up a practice run that has just finished wave 3 and has stage 1102 next. The best score is
// looked up by difficulty, so the entry under 2 matches Diff. The store owns the record; practice_
// merely points at it, and tests change the run through it before reopening the window.
class PracticeTest : public resulttest::ResultTest {
 protected:
  PracticeTest() {
    AddStage(1101, 11, 1, 0, "", 3, "第{0}波");
    StageSvrData& record = AddRecord(StageSvrData::EST_Practice);
    record.StageId = 1101;
    record.curStageId = 1102;
    record.Status = 1;
    record.Diff = 2;
    record.Score = 870;
    record.dicScore[2] = 1200;
    practice_ = &record;
    for (int32_t id = 110001; id <= 110007; ++id) AddItem(id);
  }
  StageSvrData* practice_ = nullptr;
};

TEST_F(PracticeTest, AWonWaveOffersToContinueEndOrLeave) {
  OpenResult({int32_t{1101}, int32_t{1}, std::string(""), std::string("")});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ExperimentStop"});
  EXPECT_EQ(TextAt("ExperimentStop/CurrentWave/txtTitle"), "第3波");
  EXPECT_EQ(TextAt("ExperimentStop/CurrentScore/txtValue"), "870");
  EXPECT_EQ(TextAt("ExperimentStop/MaxScore/txtValue"), "1200");
  // Continue and end each send one request and leave the window open; moving on waits for the
  // reply.
  Tap("ExperimentStop/Btns/btnContinue");
  Tap("ExperimentStop/Btns/btnEnd");
  EXPECT_EQ(sender_.Types(), (std::vector<std::string>{"CSStagePracticeBegin", "CSStagePracticeFinish"}));
  const auto begin = sender_.Body<protomsg::CSStagePracticeBegin>("CSStagePracticeBegin");
  EXPECT_EQ(begin.ShortDebugString(), protomsg::CSStagePracticeBegin(begin).ShortDebugString());
  EXPECT_NE(begin.ShortDebugString().find("1102"), std::string::npos) << begin.ShortDebugString();

  // The begin reply starts the next wave's battle from the result screen.
  Manager().OpenWindow(WindowID::FightWindow);
  TakeJournal();
  // The reply opens the battle with the practice record, shown as record 11:1102, closes the
  // result and removes its observer. A remaining observer could start the battle again on the next
  // reply.
  NotifierManager::Notify<int32_t>(GameStageEvents::StagePracticeBegin, 1102);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"FightWindow(record 11:1102)"});
  EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));
  EXPECT_EQ(NotifierManager::ObserverCount(GameStageEvents::StagePracticeBegin), 0u);

  // Every stage cleared: continuing only says so.
  practice_->curStageId = 0;
  OpenResult({int32_t{1101}, int32_t{1}, std::string(""), std::string("")});
  Tap("ExperimentStop/Btns/btnContinue");
  // Still the two requests from the first part: with curStageId at 0 there is no next wave, so
  // continue shows a tip and sends nothing.
  EXPECT_EQ(sender_.sent.size(), 2u);
  EXPECT_TRUE(WindowShown(WindowID::TipWindow));
  TakeJournal();
  Tap("ExperimentStop/Btns/btnBack");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(1)", "ExperimentWindow()"}));
}

TEST_F(PracticeTest, ThePracticeEndShowsExactlyItsDropsAndTheFinishReplyLeaves) {
  // Drop needs a list in it before the loop below can append through the arrow. Each entry starts
  // with the item id and the count.
  practice_->Drop = std::vector<std::vector<int32_t>>{};
  for (int32_t id = 110001; id <= 110007; ++id) practice_->Drop->push_back({id, 1, 0});
  const std::string grid = "ExperimentEnd/Reward/Scroll_PropElement/Viewport/Content";
  // No run left today, and a run just settled with runs left: either way
  // there is no wave to go on with.
  for (const int32_t status : {2, 0}) {
    SCOPED_TRACE(status);
    practice_->Status = status;
    OpenResult({int32_t{1101}, int32_t{1}, std::string(""), std::string("")});
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ExperimentEnd"});
    EXPECT_EQ(ShownIcons(grid), 7);
    EXPECT_EQ(HeightAt(grid), 248);
  }

  // Fewer drops than before: three icons fit one row of height 110, while seven took two rows, 110
  // + 138 = 248. The four spare cells must be hidden.
  practice_->Drop->resize(3);
  OpenResult({int32_t{1101}, int32_t{2}});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ExperimentEnd"});
  EXPECT_EQ(ShownIcons(grid), 3);
  EXPECT_EQ(HeightAt(grid), 110);

  TakeJournal();
  NotifierManager::Notify(GameStageEvents::StagePracticeFinish);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "ExperimentWindow()"}));
  EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));
}

}  // namespace
