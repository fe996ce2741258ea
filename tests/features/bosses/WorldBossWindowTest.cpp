/*
 * Plays the server's side of the world boss window: Panel stores a boss record and raises its
 * event, and the tests read the texts, the ranking and the requests that follow. Time passes only
 * through Seconds, which drives the countdowns, the cooldown and the repeated panel request.
 * Records go into the store before their event, since the window reads the store when the event
 * arrives. Times are given relative to kNow, so each case shows how far it is from a limit.
 */
#include "features/bosses/WorldBossWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "BossWindowFixture.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/WorldBossData.h"
#include "engine/ui/Slider.h"
#include "features/bosses/CompetitionRankElement.h"

namespace bosstest {
namespace {

constexpr WindowID kWorldBoss = WindowID::WorldBossWindow;

class WorldBossWindowTest : public BossWindowTest {
 protected:
  WorldBossWindow& Open() {
    auto* window = dynamic_cast<WorldBossWindow*>(Manager().OpenWindow(kWorldBoss));
    if (!window) throw std::runtime_error("the world boss window did not open");
    StepFrames();
    return *window;
  }
  // The record a panel reply leaves, and its event.
  static std::shared_ptr<WorldBossData> Panel(int64_t start, int64_t end, int64_t cd = 0, int ranked = 0,
                                              bool finalBlow = false, int64_t hp = 15'000) {
    auto boss = std::make_shared<WorldBossData>();
    // The record is stored under this fixed key, so each call replaces the last panel, and Stored
    // finds the current one.
    boss->Id = WorldBossData::kUpdatedKey;
    boss->BossLv = 20;
    boss->BossHp = hp;
    boss->startTime = start;
    boss->endTime = end;
    boss->cdTime = cd;
    boss->joinNum = 12;
    boss->totalHurt = 123'456;
    // The final blow takes the place ahead of the ranked rows as a default entry without name or
    // value.
    if (finalBlow) boss->listRank.push_back(RankInfoData{});
    for (int i = 1; i <= ranked; ++i) {
      RankInfoData row;
      row.Id = i;
      row.Name = "玩家" + std::to_string(i);
      row.rankVal = 1000 * i;
      boss->listRank.push_back(row);
    }
    DataManager::AddOrUpdateSvrData(boss);
    NotifierManager::Notify(GameStageEvents::WorldBossPanel);
    // The stored object itself is returned, so a test can alter it in place and raise the event
    // again.
    return boss;
  }
  // Null until a panel has been stored.
  static const WorldBossData* Stored() {
    return DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  }
};

TEST_F(WorldBossWindowTest, APanelDrawsTheBossTheRankingAndTheOpeningHours) {
  WorldBossWindow& window = Open();
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSWorldBossPanel"}));
  // A redraw without a record draws only the opening hours, and Challenge
  // does nothing.
  NotifierManager::Notify(GameStageEvents::WorldBossCleanCd);
  EXPECT_EQ(Text(window.openTime), "12:00-12:30   21:00-21:30");
  EXPECT_EQ(Text(window.bossLv), "");
  Tap(kWorldBoss, "Center/State/Open/Challenge");
  // The count of one is the panel request from the opening; the tap added nothing.
  EXPECT_EQ(requests_.Types().size(), 1u);

  Panel(kNow - 60, kNow + 600, 0, 10, true);
  StepFrames();
  EXPECT_EQ(Text(window.bossLv), "20");
  // The text shortens 15000 to 1万, but the bar uses the full numbers: 15000 / 30000 = 0.5.
  EXPECT_EQ(Text(window.bossHpVal), "1万/3万");
  EXPECT_FLOAT_EQ(window.bossHp->Value(), 0.5f);
  EXPECT_EQ(Text(window.totalFight), "12");
  EXPECT_EQ(Text(window.myRank), "未上榜");
  // Ten ranked rows and the final blow make eleven entries.
  EXPECT_EQ(window.listRankData.size(), 11u);
  EXPECT_EQ(window.rankList->SlotCount(), 11);
  ASSERT_FALSE(ListRows<CompetitionRankElement>(window.rankList.Get()).empty());
  // The row of the final blow shows a word where the others show their rank.
  EXPECT_EQ(Text(ListRows<CompetitionRankElement>(window.rankList.Get())[0]->Other.rankVal), "终结");
  EXPECT_FALSE(window.noRank->ActiveSelf());

  // A shorter panel without a final blow must replace the longer list, and its first row is now an
  // ordinary player.
  Panel(kNow - 60, kNow + 600, 0, 3);
  StepFrames();
  EXPECT_EQ(window.listRankData.size(), 3u);
  const auto rows = ListRows<CompetitionRankElement>(window.rankList.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Text(rows[0]->Other.name), "玩家1");
}

TEST_F(WorldBossWindowTest, TheHiddenModeAsksForTheFightOfAnOpenLivingBossOutOfCooldownWithoutATap) {
  struct Case {
    const char* what;
    bool eggshell;
    int64_t start;
    int64_t cd;
    int64_t hp;
    bool asks;
  };
  // The first case meets every condition, and each later one breaks exactly one of them, so a
  // wrong request points to the check that let it through.
  const Case cases[] = {
      {"open, alive and ready", true, kNow - 60, 0, 5, true},
      {"outside the hidden mode", false, kNow - 60, 0, 5, false},
      {"not open yet", true, kNow + 60, 0, 5, false},
      {"cooling down", true, kNow - 60, kNow + 30, 5, false},
      {"beaten", true, kNow - 60, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The mode is set before the opening, so it already holds when the panel arrives.
    GameSettings::SetEggshell(c.eggshell);
    Open();
    // Clears what earlier cases and this opening sent, so the count below belongs to this panel
    // alone.
    requests_.sent.clear();
    Panel(c.start, kNow + 600, c.cd, 0, false, c.hp);
    StepFrames();
    EXPECT_EQ(Count("CSWorldBossFightPanel"), c.asks ? 1u : 0u) << c.what;
    Manager().CloseWindow(kWorldBoss);
  }
  // The setting is global and would carry over into later tests.
  GameSettings::SetEggshell(false);
}

TEST_F(WorldBossWindowTest, HpBarOfALevelWithoutARowIsEmpty) {
  WorldBossWindow& window = Open();
  auto boss = Panel(kNow - 60, kNow + 600);
  // The panel was already drawn with level 20. Level 99 has no table row and so no maximum HP, and
  // the bar must drop to 0 instead of dividing by it.
  boss->BossLv = 99;
  NotifierManager::Notify(GameStageEvents::WorldBossPanel);
  StepFrames();
  EXPECT_FLOAT_EQ(window.bossHp->Value(), 0.0f);
  EXPECT_EQ(Text(window.bossHpVal), "1万/0");
  EXPECT_TRUE(window.noRank->ActiveSelf());
}

TEST_F(WorldBossWindowTest, TheOpenPeriodEndsAtExactlyItsEndTime) {
  WorldBossWindow& window = Open();
  // The period ends two seconds from now, so two ticks land exactly on the end time. That second
  // already counts as closed.
  Panel(kNow - 60, kNow + 2);
  StepFrames();
  EXPECT_TRUE(window.openState->ActiveSelf());
  EXPECT_EQ(Text(window.leftTime), "2秒");
  Seconds(kNow, 2);
  EXPECT_EQ(Text(window.leftTime), "--");
  EXPECT_FALSE(window.openState->ActiveSelf());
  EXPECT_TRUE(window.closeState->ActiveSelf());
}

TEST_F(WorldBossWindowTest, AnExpiredCooldownIsClearedAndChallengeThenAsksForTheFight) {
  WorldBossWindow& window = Open();
  Panel(kNow - 60, kNow + 600, kNow + 2);
  StepFrames();
  // The countdown's whole line is its parent object, and that is what disappears when the cooldown
  // ends.
  engine::GameObject& line = window.coolDown->GetGameObject().GetTransform().Parent()->GetGameObject();
  EXPECT_TRUE(line.ActiveSelf());
  EXPECT_EQ(Text(window.coolDown), "2秒");
  Seconds(kNow, 2);
  EXPECT_FALSE(line.ActiveSelf());
  // The window writes the 0 into the stored record itself, with no reply from the server.
  // Challenge then finds no cooldown and asks for the fight directly.
  EXPECT_EQ(Stored()->cdTime, 0);
  Tap(kWorldBoss, "Center/State/Open/Challenge");
  EXPECT_EQ(Count("CSWorldBossFightPanel"), 1u);
}

TEST_F(WorldBossWindowTest, ChallengeDuringTheCooldownOffersToClearItForGold) {
  Open();
  Panel(kNow - 60, kNow + 600, kNow + 300);
  // With 300 seconds left the price is 30 gold, so 29 is one short: confirming gives a tip and
  // sends nothing.
  user_->gold = 29;
  Tap(kWorldBoss, "Center/State/Open/Challenge");
  ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"元宝不足"}));
  EXPECT_EQ(Count("CSWorldBossCleanCd"), 0u);

  user_->gold = 30;
  Tap(kWorldBoss, "Center/State/Open/Challenge");
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Count("CSWorldBossCleanCd"), 1u);
  // Paying only clears the cooldown; the fight isn't asked for in the same step.
  EXPECT_EQ(Count("CSWorldBossFightPanel"), 0u);
}

TEST_F(WorldBossWindowTest, ThePanelIsAskedForEachSecondOnceTheLastOneIsMoreThanFiveSecondsOld) {
  Open();
  Panel(kNow - 60, kNow + 600);
  ASSERT_EQ(Count("CSWorldBossPanel"), 1u);
  // Five ticks make the panel exactly five seconds old, which is still fresh enough.
  Seconds(kNow, 5);
  EXPECT_EQ(Count("CSWorldBossPanel"), 1u) << "five seconds are not more than five";
  // The panel is now 6, 7 and 8 seconds old at the three ticks, and each sends a request: 1 + 3 =
  // 4.
  Seconds(kNow + 5, 3);
  EXPECT_EQ(Count("CSWorldBossPanel"), 4u) << "one request a tick until a reply comes";
  // The event alone restarts the age, even with the old record still in the store, so the next
  // five seconds are quiet again.
  NotifierManager::Notify(GameStageEvents::WorldBossPanel);
  Seconds(kNow + 8, 5);
  EXPECT_EQ(Count("CSWorldBossPanel"), 4u);
  Manager().CloseWindow(kWorldBoss);
  Seconds(kNow + 13, 10);
  EXPECT_EQ(Count("CSWorldBossPanel"), 4u) << "a closed window asks nothing";
}

TEST_F(WorldBossWindowTest, AFightPanelStartsTheWorldBossFight) {
  Open();
  Panel(kNow - 60, kNow + 600);
  auto fight = std::make_shared<StageSvrData>();
  // World boss fights have a record key of their own, and the same constant is passed to the check
  // at the end.
  fight->Id = StageSvrData::kWorldBossFight;
  fight->curStageId = 1;
  DataManager::AddOrUpdateSvrData(fight);
  NotifierManager::Notify(GameStageEvents::WorldBossFightPanel);
  StepFrames();
  ExpectFightOpened(kWorldBoss, StageSvrData::kWorldBossFight, ePVEType::Demon);
}

}  // namespace
}  // namespace bosstest
