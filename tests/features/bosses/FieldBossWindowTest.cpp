/*
 * Runs the wild boss window against boss records, a server clock and a player that the tests set
 * themselves. A panel reply is imitated by replacing the boss table and sending its event; the
 * window then draws its cells, keeps or picks a chosen boss, and sends requests from button taps
 * or from its one-second ticks. Time has two sources here: cooldowns compare stamps with the
 * server clock, while ticks come from stepped frames, so a test has to move both where both
 * matter.
 */
#include "features/bosses/FieldBossWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "BossWindowFixture.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/WildBossData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Slider.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/FieldBossHistoryElement.h"
#include "proto/client/WildBoss.pb.h"
#include "support/StoreRows.h"
#include "ui/windows/ControlSteps.h"
#include "ui/icon/PropElement.h"

namespace bosstest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr WindowID kFieldBoss = WindowID::FieldBossWindow;
// Button paths are relative to the window; the tap helper adds the part in front.
constexpr const char* kChallenge = "Center/State/Open/Challenge";
constexpr const char* kBuy = "Center/Info/LastCount/Buy";

class FieldBossWindowTest : public BossWindowTest {
 protected:
  // The hidden mode is a global setting. It is switched off here, also after a failed test, so the
  // next one doesn't start with automatic attacks.
  ~FieldBossWindowTest() override { GameSettings::SetEggshell(false); }

  FieldBossWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<FieldBossWindow*>(Manager().OpenWindow(kFieldBoss, args));
    // An exception, since a function that returns a reference can't use the fatal gtest
    // assertions.
    if (!window) throw std::runtime_error("the wild boss window did not open");
    StepFrames();
    return *window;
  }
  // A boss record as the panel stores it.
  static std::shared_ptr<WildBossData> Boss(int32_t id, int32_t status = 1, int64_t reviveTime = 0,
                                            int64_t killedCdTime = 0, bool attack = false) {
    auto boss = std::make_shared<WildBossData>();
    boss->Id = id;
    // Null when the table has no row for the id; the test with boss 77 depends on that.
    boss->godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(id));
    boss->curHp = 1'000'000;
    boss->status = status;
    boss->reviveTime = reviveTime;
    boss->killedCdTime = killedCdTime;
    boss->attack = attack;
    // Building a record already puts it in the store, even before Panel is called with it.
    DataManager::AddOrUpdateSvrData(boss);
    return boss;
  }
  // A panel reply: the table replaced by these bosses, then its event.
  static void Panel(const std::vector<std::shared_ptr<WildBossData>>& bosses) {
    // The records were stored when the caller built them, so the table is emptied first and filled
    // again in the order given. That removes bosses missing from this reply, and the cells follow
    // the order of the list.
    static_cast<void>(DataManager::RemoveTable<WildBossData>());
    for (const auto& boss : bosses) DataManager::AddOrUpdateSvrData(boss);
    NotifierManager::Notify(GameStageEvents::WildBossPanel);
  }
  static void Constant(int32_t id, const std::string& content) {
    testsupport::AddRow<ConstantCsvData>(std::to_string(id) + ",c," + content + ",");
  }
  // 0 stands for no choice, so a test can compare ids without touching a null record.
  static int32_t Chosen(const FieldBossWindow& window) { return window.curWildBoss ? window.curWildBoss->Id : 0; }
  // The shown drop icons: item id and whether it is a certain drop.
  static std::vector<std::pair<int32_t, bool>> Drops(const FieldBossWindow& window) {
    std::vector<std::pair<int32_t, bool>> drops;
    for (const auto& icon : window.listDrop) {
      // Icons are pooled: those left over from a boss with more drops stay in the list, switched
      // off, and must not be counted.
      if (!icon || !icon->GetGameObject().ActiveSelf()) continue;
      drops.emplace_back(icon->itemCsvData ? icon->itemCsvData->Id : 0, Shown(icon.Get()));
    }
    return drops;
  }
  // Inside this class the name hides the path-based Shown of the base fixture, so a test here that
  // needs that one has to name the base class.
  static bool Shown(const PropElement* icon) { return icon->hadDrop && icon->hadDrop->ActiveSelf(); }
  [[nodiscard]] int32_t SentBossId(const std::string& type, std::size_t index = 0) const {
    // Parses the body as an attack message whatever type is named, so it suits requests of that
    // type.
    return requests_.Body<pb::CSWildBossAttackPanel>(type, index).bossid();
  }
};

TEST_F(FieldBossWindowTest, TicketsCountFreeBoughtAndUsedAndChallengeNeedsOneOrAnEarlierFight) {
  // Constant 28 holds the free tickets. Five of them against seven used would be below zero, and
  // the window shows 0.
  Constant(28, "5");
  user_->WildBossFinish = 7;
  FieldBossWindow& window = Open();
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSWildBossPanel"}));
  Panel({Boss(1, 1), Boss(2, 1, 0, 0, true)});
  StepFrames();
  EXPECT_EQ(Text(window.leftTime), "0");
  Tap(kFieldBoss, kChallenge);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"今日挑战次数已用完"}));
  EXPECT_EQ(Count("CSWildBossAttackPanel"), 0u);

  // Boss 2 is marked as already attacked, which lets the challenge through with no ticket left.
  window.ShowChooseBoss(window.listMonster[1].Get());
  Tap(kFieldBoss, kChallenge);
  ASSERT_EQ(Count("CSWildBossAttackPanel"), 1u);
  EXPECT_EQ(SentBossId("CSWildBossAttackPanel"), 2);
}

TEST_F(FieldBossWindowTest, ChallengeIsRefusedWhileTheBossRevivesOrTheCooldownRuns) {
  FieldBossWindow& window = Open();
  // Boss 1 is dead for another minute. The cooldown of boss 2 ends at this very second and still
  // blocks; that of boss 3 ended one second ago and no longer does.
  Panel({Boss(1, 0, kNow + 60), Boss(2, 1, 0, kNow), Boss(3, 1, 0, kNow - 1)});
  StepFrames();
  for (std::size_t cell : {0u, 1u}) {
    window.ShowChooseBoss(window.listMonster[cell].Get());
    Tap(kFieldBoss, kChallenge);
  }
  EXPECT_EQ(Tips(), (std::vector<std::string>{"首领尚未复活", "首领尚未复活"}));
  window.ShowChooseBoss(window.listMonster[2].Get());
  Tap(kFieldBoss, kChallenge);
  ASSERT_EQ(Count("CSWildBossAttackPanel"), 1u);
  EXPECT_EQ(SentBossId("CSWildBossAttackPanel"), 3);
}

TEST_F(FieldBossWindowTest, BuyingStopsAtTheLimitNeedsGoldAndAsksWithTheRightText) {
  // Without constant 29 the window falls back to a limit of its own: 15 purchases are refused, 14
  // pass on to the gold check.
  static_cast<void>(DataManager::Remove<ConstantCsvData>(RecordKey::Int(29)));
  user_->viplv = 99;
  user_->WildBossBuy = 15;
  user_->gold = 1000;
  Open();
  Panel({Boss(1)});
  Tap(kFieldBoss, kBuy);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"购买次数已达上限"}));

  user_->WildBossBuy = 14;
  // A purchase costs 20 gold. With 19 the tip comes at once and the popup never opens.
  user_->gold = 19;
  Tap(kFieldBoss, kBuy);
  EXPECT_EQ(Tips().back(), "元宝不足");
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::PopupWindow));

  // Three free tickets and two used: some are left.
  user_->gold = 20;
  user_->WildBossFinish = 2;
  user_->WildBossBuy = 0;
  Tap(kFieldBoss, kBuy);
  ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
  EXPECT_EQ(TextAt(WindowID::PopupWindow, "Center/Adventure/Content/Text"),
            "还有未使用的挑战次数\n使用元宝购买吗？");
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Count("CSWildBossBuy"), 1u);

  // Now all three free tickets are used, so the question no longer mentions unused ones.
  user_->WildBossFinish = 3;
  Tap(kFieldBoss, kBuy);
  EXPECT_EQ(TextAt(WindowID::PopupWindow, "Center/Adventure/Content/Text"), "是否购买挑战次数？");
  // The gold runs out while the popup is open. It is checked again on OK, so the number of
  // purchase requests stays at 1.
  user_->gold = 0;
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Count("CSWildBossBuy"), 1u);
  EXPECT_EQ(Tips().back(), "元宝不足");
}

TEST_F(FieldBossWindowTest, TheChosenBossIsKeptByIdAcrossReplacedRecords) {
  FieldBossWindow& window = Open();
  Panel({Boss(1), Boss(2), Boss(3)});
  StepFrames();
  EXPECT_EQ(Chosen(window), 1) << "the first boss when none was chosen";
  window.ShowChooseBoss(window.listMonster[2].Get());
  // New record objects with the same ids: a choice remembered by pointer would be lost here, one
  // remembered by id finds boss 3 again.
  Panel({Boss(1), Boss(2), Boss(3)});
  StepFrames();
  EXPECT_EQ(Chosen(window), 3);
  EXPECT_TRUE(window.listMonster[2]->Select->ActiveSelf());
  EXPECT_FALSE(window.listMonster[0]->Select->ActiveSelf());

  // Back from a fight against boss 2, after the store was replaced again.
  Manager().CloseWindow(kFieldBoss);
  // A copy, so what is passed to the window is not the record the store holds after the next
  // reply.
  const WildBossData fought = *Boss(2);
  Panel({Boss(3), Boss(1), Boss(2)});
  Open({std::make_shared<WildBossData>(fought)});
  EXPECT_EQ(Chosen(window), 2);
  // The earlier reference still serves, since closing and opening brings back the same window
  // object. Boss 2 now stands in the third cell, so the mark has to follow the id and not the old
  // position.
  EXPECT_TRUE(window.listMonster[2]->Select->ActiveSelf());
  EXPECT_EQ(Text(window.bossName), DataManager::Get<GodSlainCsvData>(RecordKey::Int(2))->Name);

  // A choice the panel no longer lists falls back to the first cell.
  Panel({Boss(4), Boss(1)});
  StepFrames();
  EXPECT_EQ(Chosen(window), 4);
}

TEST_F(FieldBossWindowTest, CertainDropsComeFirstAndAFewerDropBossHidesTheRest) {
  // The last two columns are the drops: the certain ones first, then the possible ones, separated
  // by semicolons. Boss 7 has 3 + 2 = 5 icons, boss 8 has 1 + 1 = 2.
  testsupport::AddRow<GodSlainCsvData>(
      "7,五掉,boss/x,w,w_s,1,2,10,1|100,,,,,,,,,,,,,100020;100016;100163,100001;100005");
  testsupport::AddRow<GodSlainCsvData>("8,二掉,boss/x,w,w_s,1,2,10,1|100,,,,,,,,,,,,,100016,100163");
  FieldBossWindow& window = Open();
  Panel({Boss(7), Boss(8)});
  StepFrames();
  EXPECT_EQ(Drops(window), (std::vector<std::pair<int32_t, bool>>{
                               {100020, true}, {100016, true}, {100163, true}, {100001, false}, {100005, false}}));
  // The cells share one object name, so the path finds the first of them.
  Tap(kFieldBoss, "Center/BossList/Scroll View/Viewport/Content/c_MonsterElement(Clone)");
  EXPECT_EQ(Chosen(window), 7) << "the tap landed on the first cell";
  window.ShowChooseBoss(window.listMonster[1].Get());
  // Going from five drops to two has to switch the three spare icons off.
  EXPECT_EQ(Drops(window), (std::vector<std::pair<int32_t, bool>>{{100016, true}, {100163, false}}));
}

TEST_F(FieldBossWindowTest, ABossWithoutItsRowShowsAnEmptyCellAndPanel) {
  FieldBossWindow& window = Open();
  auto stray = Boss(77);
  ASSERT_EQ(stray->godSlainCsvData, nullptr);
  Panel({stray});
  StepFrames();
  // A boss without a table row can still be chosen. Its health is 1,000,000, yet both bars read 0
  // and the name stays empty.
  EXPECT_EQ(Chosen(window), 77);
  EXPECT_FLOAT_EQ(window.bossHp->Value(), 0.0f);
  EXPECT_FLOAT_EQ(window.listMonster[0]->Hp->Value(), 0.0f);
  EXPECT_EQ(Text(window.bossName), "");
  EXPECT_TRUE(Drops(window).empty());
}

TEST_F(FieldBossWindowTest, NoBossesShowTheEmptyTextAndButtonsDoNothing) {
  FieldBossWindow& window = Open();
  Panel({});
  StepFrames();
  EXPECT_TRUE(window.NoBoss->ActiveSelf());
  Tap(kFieldBoss, kChallenge);
  Tap(kFieldBoss, "Center/BossGroup/ViewRank");
  // With nothing chosen neither button sends anything; the one request is from the opening.
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSWildBossPanel"}));
}

TEST_F(FieldBossWindowTest, EmptyRankingAndHistoryAreTipsFullOnesArePopups) {
  FieldBossWindow& window = Open();
  auto boss = Boss(1);
  Panel({boss});
  Tap(kFieldBoss, "Center/BossGroup/ViewRank");
  Tap(kFieldBoss, "Center/BossGroup/ViewHistory");
  EXPECT_EQ(requests_.Body<pb::CSWildBossRank>("CSWildBossRank").bossid(), 1);
  EXPECT_EQ(requests_.Body<pb::CSWildBossKilled>("CSWildBossKilled").bossid(), 1);
  // The record of the boss is there, but its two lists are empty, so each reply ends in a tip and
  // no popup opens.
  NotifierManager::Notify(GameStageEvents::WildBossRank);
  NotifierManager::Notify(GameStageEvents::WildBossHistory);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"当前没有排名数据", "当前没有历史数据"}));
  EXPECT_FALSE(window.PopupRank->ActiveSelf());

  auto ranked = std::make_shared<WildBossData>(*boss);
  RankInfoData mine;
  mine.Id = 1;
  mine.Name = "我";
  mine.IsSelf = true;
  // One value serves both lists: the ranking takes it as a score, the history as a Unix time in
  // seconds, which the check further down formats.
  mine.rankVal = 1'700'000'000;
  ranked->listRank = {mine, mine};
  ranked->listHistory = {mine};
  DataManager::AddOrUpdateSvrData(ranked);
  // The event carries no data. The window reads the lists from the store, so the new record has to
  // be stored first.
  NotifierManager::Notify(GameStageEvents::WildBossRank);
  StepFrames();
  EXPECT_TRUE(window.PopupRank->ActiveSelf());
  const auto ranks = ListRows<CompetitionRankElement>(window.rankList.Get());
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_FALSE(window.NoRank->ActiveSelf());
  EXPECT_TRUE(ranks[0]->MyRank.root->ActiveSelf());
  // Aims at the place of the title but hits what covers it while the popup is open, and that tap
  // closes the popup.
  TapOver(kFieldBoss, "Center/Title");
  EXPECT_FALSE(window.PopupRank->ActiveSelf());

  NotifierManager::Notify(GameStageEvents::WildBossHistory);
  StepFrames();
  EXPECT_TRUE(window.PopupHistory->ActiveSelf());
  const auto history = ListRows<FieldBossHistoryElement>(window.historyList.Get());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(Text(history[0]->MyRank.score), DataHelper::TransDateTimeToEmailTime(1'700'000'000, true));
  Tap(kFieldBoss, "Center/PopupHistory/Rank/scroll_CompetitionRankElement/Viewport/Content/0/quill0");
  EXPECT_EQ(Count("CSHumanOfflineDetail"), 1u);
}

TEST_F(FieldBossWindowTest, AnEndOfAnUnknownBossDoesNotRedraw) {
  FieldBossWindow& window = Open();
  Panel({Boss(1)});
  StepFrames();
  // Any redraw overwrites the name, so the marker shows whether one took place.
  ControlSteps::SetText(window.bossName.Get(), "marker");
  NotifierManager::Notify<bool, int32_t>(GameStageEvents::WildBossEnd, true, 55);
  EXPECT_EQ(Text(window.bossName), "marker");
  NotifierManager::Notify<bool, int32_t>(GameStageEvents::WildBossEnd, true, 1);
  EXPECT_NE(Text(window.bossName), "marker");
}

TEST_F(FieldBossWindowTest, ADeadBossPastItsReviveIsAskedForEverySecondUntilItLives) {
  FieldBossWindow& window = Open();
  Panel({Boss(1, 0, kNow + 2)});
  StepFrames();
  EXPECT_EQ(Text(window.coolDownTitle), "复活冷却中：");
  // One tick at kNow + 1, a second before the revive: nothing is asked yet.
  Seconds(kNow, 1);
  EXPECT_EQ(Count("CSWildBossOne"), 0u);
  // Ticks at kNow + 2, + 3 and + 4. The second of the revive itself already counts, and with no
  // answer the request is repeated each time, which makes three.
  Seconds(kNow + 1, 3);
  EXPECT_EQ(Count("CSWildBossOne"), 3u);
  auto alive = Boss(1, 1, 0, kNow + 600);
  // The reply brings the boss back to life with a cooldown of its own, so the asking stops and the
  // title changes.
  NotifierManager::Notify<WildBossData>(GameStageEvents::WildBossOne, *alive);
  Seconds(kNow + 4, 3);
  EXPECT_EQ(Count("CSWildBossOne"), 3u);
  EXPECT_EQ(Text(window.coolDownTitle), "挑战冷却中：");
}

TEST_F(FieldBossWindowTest, AllBossesAreAskedForAgainEvery300Seconds) {
  Open();
  Panel({Boss(1)});
  // 30 frames make a second. The server clock stands still in this test, so the interval is
  // counted from the frames alone; after 299 seconds only the opening request exists.
  StepFrames(30 * 299);
  EXPECT_EQ(Count("CSWildBossPanel"), 1u);
  StepFrames(30 * 2);
  EXPECT_EQ(Count("CSWildBossPanel"), 2u);
  // 301 + 297 = 598 seconds in all, still short of a second full interval.
  StepFrames(30 * 297);
  EXPECT_EQ(Count("CSWildBossPanel"), 2u) << "the count starts again";
}

TEST_F(FieldBossWindowTest, AnAcceptedAttackStartsTheWildBossFight) {
  Open();
  Panel({Boss(1)});
  // The fight record must be in the store before the event, which names no record itself; the
  // battle window is then expected to receive it.
  auto fight = std::make_shared<StageSvrData>();
  fight->Id = StageSvrData::kWildBossFight;
  fight->curStageId = 1;
  DataManager::AddOrUpdateSvrData(fight);
  NotifierManager::Notify(GameStageEvents::WildBossAttackPanel);
  StepFrames();
  ExpectFightOpened(kFieldBoss, StageSvrData::kWildBossFight, ePVEType::FieldBoss);
}

TEST_F(FieldBossWindowTest, TheHiddenModeAttacksAReadyBossOnceAReplyUntilFifteenFightsOfTheDay) {
  struct Case {
    const char* what;
    bool eggshell;
    int32_t fought;
    int64_t killedCd;
    std::size_t attacks;
  };
  const Case cases[] = {
      {"fourteen fought today", true, 14, 0, 1},
      {"fifteen fought today", true, 15, 0, 0},
      {"cooling down", true, 0, kNow + 60, 0},
      {"outside the hidden mode", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GameSettings::SetEggshell(c.eggshell);
    user_->WildBossFinish = c.fought;
    // The three ticks of the previous case moved the clock on, so it is set back for the cooldown
    // to mean the same in each case.
    SetClock(kNow);
    Open();
    // Drops the requests of the opening and of the case before, so the count starts at zero.
    requests_.sent.clear();
    Panel({Boss(3, 1, 0, c.killedCd)});
    // Three ticks but at most one attack: after attacking, the window waits for another panel
    // reply.
    Seconds(kNow, 3);
    EXPECT_EQ(Count("CSWildBossAttackPanel"), c.attacks) << c.what;
    if (c.attacks > 0) {
      EXPECT_EQ(SentBossId("CSWildBossAttackPanel"), 3) << c.what;
    }
    Manager().CloseWindow(kFieldBoss);
  }
}

TEST_F(FieldBossWindowTest, TheHiddenModeChoosesTheFirstLivingBossOrElseTheFirstCell) {
  GameSettings::SetEggshell(true);
  FieldBossWindow& window = Open();
  // Boss 1 is dead and boss 2 has status 2, which is not taken as living, so the choice falls on
  // boss 3, the first of the two that qualify.
  Panel({Boss(1, 0, kNow + 600), Boss(2, 2), Boss(3, 1), Boss(4, 1)});
  StepFrames();
  EXPECT_EQ(Chosen(window), 3) << "status exactly 1";
  // Boss 3 is gone from the reply and nobody is alive, so the first cell is chosen although its
  // boss is dead.
  Panel({Boss(1, 0, kNow + 600), Boss(2, 0, kNow + 600)});
  StepFrames();
  EXPECT_EQ(Chosen(window), 1);
}

}  // namespace
}  // namespace bosstest
