/*
 * Plays world-boss and wild-boss fights on the battle screen against a scripted server. A test
 * stores a boss record, opens the fight window on it and steps the clock until the client sends
 * its damage report. It then stores a changed record and raises the named event, in that order,
 * because the screen takes the boss's new state from the store when the event arrives. Checks read
 * the recorded messages, the round counter, the HUD texts and the arguments the result window was
 * opened with. In those arguments the first number is the stage id and the second is 1 for a win,
 * 2 for a loss and 3 for an end through QuitWorldBoss(false) or QuitWildBoss(false).
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSettings.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace battlescreen {
namespace {

namespace protomsg = com::halcyon::protomsg;

constexpr int32_t kWorldBossFight = 732;
constexpr int32_t kWorldBossRevive = 733;
constexpr int32_t kWildBossAttack = 804;
constexpr int64_t kNow = 1700000000;
// Serves as the id of the WorldBossCsvData row, the stage id of the fight record and the first
// number of a result such as "20,2", so these must change together.
constexpr int32_t kBossLevel = 20;
// Also the id of the GodSlainCsvData row below. It shows up inside derived ids: fighter 8103 is
// 8100 + 3, and the result's stage id 81003 ends in it.
constexpr int32_t kWildBossId = 3;

// The boss listener's part, scripted: it answers each report by updating the
// boss record and raising the answer's event, as the game server's reply
// would make it do.
class BossRoundsTest : public BattleScreenTest {
 protected:
  // Both rows give the boss Atk 20 and Def 500. With the player's fixed stats and draws, each kind
  // of fight therefore yields the same numbers: 112 damage per reported round, and 3 HP lost to a
  // boss blow.
  BossRoundsTest() {
    TimeManager::Instance()->SetServerNowTime(kNow);
    AddRow<WorldBossCsvData>("20,8001,魔龙,boss/worldboss_idle,img,icon,1.6,2,1,20,"
                             "1|500000000;2|20;3|500;4|1000;5|0;6|0;7|0;8|0,,0");
    AddRow<GodSlainCsvData>("3,赤炎虎,boss/wild1_idle,i,s,1.3,2,30,1|5000000;2|20;3|500;4|1000;5|0;6|0;7|0;8|0,,0,"
                            "30|100,300,3600,,,,,,,,,");
  }

  // Stores a whole new record under the fixed key, so every field not passed in returns to the
  // value set here; cdTime and totalHurt have to be set again after each call. The reference is
  // taken before the pointer is moved away and lets a test adjust the stored record before raising
  // the event.
  WorldBossData& StoreWorldBoss(int64_t hp, bool live = true, int32_t reviveNum = 0) {
    auto boss = std::make_shared<WorldBossData>();
    boss->Id = WorldBossData::kUpdatedKey;
    boss->BossLv = kBossLevel;
    boss->BossHp = hp;
    boss->Live = live;
    boss->reviveNum = reviveNum;
    boss->startTime = kNow - 600;
    boss->endTime = kNow + 3600;
    boss->joinNum = 12;
    boss->Rank = 0;
    boss->dicBossRoll = {{"甲", 120000}, {"乙", 50}};
    WorldBossData& stored = *boss;
    DataManager::AddOrUpdateSvrData<WorldBossData>(std::move(boss));
    return stored;
  }
  // Looks up the GodSlainCsvData row while building the record, so that row must already be in the
  // table; the constructor adds it.
  WildBossData& StoreWildBoss(int64_t hp, bool live = true) {
    auto boss = std::make_shared<WildBossData>();
    boss->Id = kWildBossId;
    boss->godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(kWildBossId));
    boss->curHp = hp;
    boss->Live = live;
    WildBossData& stored = *boss;
    DataManager::AddOrUpdateSvrData<WildBossData>(std::move(boss));
    return stored;
  }
  // Counts from the start of the test, over all fights in it, since the sender is never cleared.
  // Tests that open several fights compare with an earlier count.
  [[nodiscard]] size_t Reports(int32_t id) const { return sender_.Bodies(id).size(); }
};

// Follows one fight through report, hold, answer, cooldown and death. The boss starts from the
// stored 1000000 HP, not from the 500000000 in its table row, and the HUD shows 6/6 revives
// because no row sets another limit.
TEST_F(BossRoundsTest, TheWorldBossFightWaitsForEachAnswerAndItsCoolDown) {
  StoreWorldBoss(1000000);
  FightWindow* window = Open(Record(8000, kBossLevel));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->State().MonsterFighter.size(), 1u);
  EXPECT_EQ(window->State().MonsterFighter[0]->curHp, 1000000);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
  EXPECT_EQ(TextOf(window->Hud().Controls().RebornTime), "6/6");
  EXPECT_EQ(TextOf(window->Hud().Controls().CharpterName), "妖王");

  // The monster's turn, then the player's: reported after 2.4 s of battle time.
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == 1; }, 5));
  // The boss's blow comes first, taking the player from 5000 to 4997, and the player's own blow
  // makes the 112 damage.
  auto report = sender_.Last<protomsg::CSWorldBossFight>(kWorldBossFight);
  EXPECT_EQ(report.damage(), 112);
  EXPECT_FALSE(report.killed());
  EXPECT_EQ(report.humanhp(), 4997);
  // Held until the answer.
  const int32_t turns = manager_->curBossRound;
  // Three seconds at speed 2 are 6 s of battle time, well over the 2.4 s a round takes, so a fight
  // that was not held would have moved on.
  Advance(3);
  EXPECT_EQ(manager_->curBossRound, turns);

  // The answer brings the server's clock along.
  TimeManager::Instance()->SetServerNowTime(kNow);
  // Answers with the boss at 999888 HP and the next attack allowed 4 s after the server's present
  // time. The cooldown is set on the stored record before the event is raised.
  WorldBossData& boss = StoreWorldBoss(1000000 - 112);
  boss.cdTime = kNow + 4;
  NotifierManager::Notify("WorldBossFight");
  // 4 s of battle time at speed 2.
  Advance(1.9);
  // 1.9 s at speed 2 make 3.8 s, just short of the cooldown; the next 0.2 s bring it to 4.2 s and
  // one more round starts.
  EXPECT_EQ(manager_->curBossRound, turns);
  Advance(0.2);
  EXPECT_EQ(manager_->curBossRound, turns + 1);
  EXPECT_EQ(window->State().MonsterFighter[0]->curHp, 1000000 - 112);
  // The damage tally starts again from zero after an answer, so the 112 already reported is not
  // counted a second time.
  EXPECT_EQ(window->State().MonsterFighter[0]->BossHurt, 0);
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == 2; }, 5));

  // The player is reported killed: a revive is offered; without the gold for
  // it the fight ends as a loss.
  AddConstant(21, "500");
  // A revive costs 500 here and the player holds 100 gold, so accepting the offer sends no revive
  // message and opens the result as a loss.
  StoreWorldBoss(999000, false);
  NotifierManager::Notify("WorldBossFight");
  ASSERT_TRUE(PopupShows("Reborn"));
  ASSERT_TRUE(TapPopup("Center/Reborn/btnGrid/btnOk"));
  EXPECT_EQ(Reports(kWorldBossRevive), 0u);
  EXPECT_EQ(LastResult(), "20,2");
}

TEST_F(BossRoundsTest, AnAnswerWithACoolDownInThePastResumesAtOnce) {
  StoreWorldBoss(1000000);
  Open(Record(8000, kBossLevel));
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == 1; }, 5));
  const int32_t turns = manager_->curBossRound;
  StoreWorldBoss(999888).cdTime = kNow - 30;
  NotifierManager::Notify("WorldBossFight");
  // Two frames are only 1/120 s, so no leftover wait could have run out in that time.
  Advance(2 * kStep);
  EXPECT_EQ(manager_->curBossRound, turns + 1);
}

struct ReviveCase {
  std::string constant;  // empty: the row is missing
  // Revives already used, as the server's record counts them.
  int32_t reviveNum;
  bool offered;
};

// Row 20 of the constants sets the limit, and 6 applies when the row is missing. A revive is
// offered while the used number is below it: 5 of 6 and 2 of 3 are offered, 6 of 6 and 3 of 3 end
// the fight as a loss.
TEST_F(BossRoundsTest, ADeadPlayerIsOfferedARevivalWhileRevivesAreLeft) {
  const std::vector<ReviveCase> cases = {{"", 5, true}, {"", 6, false}, {"3", 2, true}, {"3", 3, false}};
  for (const ReviveCase& limit : cases) {
    SCOPED_TRACE(limit.constant + "/" + std::to_string(limit.reviveNum));
    // Rows outlive a pass of the loop, so the table is dropped to make the missing-row cases
    // really missing.
    DataManager::RemoveTable<ConstantCsvData>();
    if (!limit.constant.empty()) AddConstant(20, limit.constant);
    // Forgets the results of the previous case, which LastResult would otherwise report.
    opens_.clear();
    StoreWorldBoss(1000000, true, limit.reviveNum);
    Open(Record(8000, kBossLevel));
    // Closes any popup left from opening the fight, so that one seen below can only come from the
    // answer.
    Manager().CloseWindow(WindowID::PopupWindow);
    StoreWorldBoss(1000000, false, limit.reviveNum);
    NotifierManager::Notify("WorldBossFight");
    EXPECT_EQ(PopupShows("Reborn"), limit.offered);
    EXPECT_EQ(LastResult(), limit.offered ? "none" : "20,2");
    Manager().CloseWindow(WindowID::PopupWindow);
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

// The price of 50 is covered by the player's 100 gold, so the tap sends the request. The event's
// number then decides: 0 rebuilds the fight from the stored record, and 7 stops it with a message
// whose button leads to the result.
TEST_F(BossRoundsTest, ARevivalRebuildsTheFightAndAFailedOneEndsItAfterThePopup) {
  AddConstant(21, "50");
  StoreWorldBoss(1000000);
  FightWindow* window = Open(Record(8000, kBossLevel));
  StoreWorldBoss(1000000, false);
  NotifierManager::Notify("WorldBossFight");
  ASSERT_TRUE(TapPopup("Center/Reborn/btnGrid/btnOk"));
  EXPECT_EQ(Reports(kWorldBossRevive), 1u);
  // One revive used turns the counter into 5/6, and the rebuilt boss takes its HP from this
  // record.
  StoreWorldBoss(800000, true, 1);
  NotifierManager::Notify<int32_t>("WorldBossRevive", 0);
  EXPECT_EQ(TextOf(window->Hud().Controls().RebornTime), "5/6");
  EXPECT_EQ(window->State().MonsterFighter[0]->curHp, 800000);
  // At full HP again, less the boss's first blow of the new fight.
  EXPECT_EQ(window->State().playerFighter->curHp, window->State().playerFighter->fighterData.Hp - 3);

  NotifierManager::Notify<int32_t>("WorldBossRevive", 7);
  EXPECT_FALSE(manager_->InFight);
  ASSERT_TRUE(PopupShows("OneBtnText"));
  EXPECT_EQ(LastResult(), "none");
  ASSERT_TRUE(TapPopup("Center/OneBtnText/btnGrid/btnOk"));
  EXPECT_EQ(LastResult(), "20,2");
}

// Quitting reports the player as killed although 4997 HP remain, with no damage since the player
// has not struck yet. The answer carries the same dead state that brings a revive offer in other
// tests, but after a quit it leads straight to the loss.
TEST_F(BossRoundsTest, AQuitWorldBossFightIsALossWithoutARevivalOffer) {
  StoreWorldBoss(1000000);
  FightWindow* window = Open(Record(8000, kBossLevel));
  window->btnQuit->OnClick().Invoke();
  ASSERT_TRUE(TapPopup("Center/TwoBtnDesc/btnGrid/btnOk"));
  const auto report = sender_.Last<protomsg::CSWorldBossFight>(kWorldBossFight);
  EXPECT_EQ(report.damage(), 0);
  EXPECT_TRUE(report.killed());
  // The boss's first blow has landed.
  EXPECT_EQ(report.humanhp(), 4997);
  StoreWorldBoss(1000000, false);
  NotifierManager::Notify("WorldBossFight");
  EXPECT_FALSE(PopupShows("Reborn"));
  EXPECT_EQ(LastResult(), "20,2");
  // The end of the event reports the fight with stage id 0.
  window->QuitWorldBoss(false);
  EXPECT_EQ(LastResult(), "0,3");
}

// The quit is the fight's last report, whether the next attack waits for
// its cooldown or turns are still replaying: the server, the fight over,
// would refuse another report over the result.
TEST_F(BossRoundsTest, NothingIsReportedOrResumedAfterTheQuit) {
  for (const bool coolingDown : {true, false}) {
    SCOPED_TRACE(coolingDown ? "quit while the next attack waits" : "quit while turns replay");
    opens_.clear();
    StoreWorldBoss(1000000);
    FightWindow* window = Open(Record(8000, kBossLevel));
    ASSERT_NE(window, nullptr);
    // The second pass starts with the reports of the first still recorded, so counts are taken
    // relative to this one.
    const size_t before = Reports(kWorldBossFight);
    if (coolingDown) {
      ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == before + 1; }, 5));
      StoreWorldBoss(999000).cdTime = kNow + 4;
      NotifierManager::Notify("WorldBossFight");
    }
    const size_t reported = Reports(kWorldBossFight);
    window->btnQuit->OnClick().Invoke();
    ASSERT_TRUE(TapPopup("Center/TwoBtnDesc/btnGrid/btnOk"));
    EXPECT_EQ(Reports(kWorldBossFight), reported + 1);
    StoreWorldBoss(999000, false);
    NotifierManager::Notify("WorldBossFight");
    EXPECT_EQ(LastResult(), "20,2");
    const int32_t turns = manager_->curBossRound;
    // Twenty seconds outlast the 4 s cooldown and many rounds, so a pending attack or a replay
    // still running would show up as a report or a new turn.
    Advance(20);
    EXPECT_EQ(Reports(kWorldBossFight), reported + 1);
    EXPECT_EQ(manager_->curBossRound, turns);
    Manager().CloseWindow(WindowID::FightResultWindow);
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

TEST_F(BossRoundsTest, AnUnansweredBossFightEndsOnTheClockAndThenAsALoss) {
  StoreWorldBoss(1000000);
  Open(Record(8000, kBossLevel));
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == 1; }, 5));
  // No answer: the fight clock keeps running while the replay is held and
  // ends the fight as the player's death, which is reported too.
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWorldBossFight) == 2; }, 120));
  const auto death = sender_.Last<protomsg::CSWorldBossFight>(kWorldBossFight);
  EXPECT_TRUE(death.killed());
  // The report gives 0 HP whatever the replay had left, because running out of time counts as the
  // player's death.
  EXPECT_EQ(death.humanhp(), 0);
  EXPECT_EQ(LastResult(), "none");
  // That report goes unanswered as well: the screen gives up after a while.
  Advance(FightBossExchange::kBossAnswerTimeout - 1);
  // The wait is counted from the frame of the death report: one second before the limit nothing
  // has opened, and half a second past it the loss is shown.
  EXPECT_EQ(LastResult(), "none");
  Advance(1.5);
  EXPECT_EQ(LastResult(), "20,2");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(BossRoundsTest, WildBossAnswersAndEndsCarryTheBossInTheStageId) {
  StoreWildBoss(4000000);
  FightWindow* window = Open(Record(8100, kWildBossId));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->State().MonsterFighter.size(), 1u);
  EXPECT_EQ(window->State().MonsterFighter[0]->curHp, 4000000);
  EXPECT_EQ(window->State().MonsterFighter[0]->fighterData.Id, 8103);
  // The model's name is the last part of the path "boss/wild1_idle" in the boss's row.
  EXPECT_EQ(window->Stage().Controls().Monster->fightIdleObj->Name(), "wild1_idle");
  ASSERT_TRUE(AdvanceUntil([&] { return Reports(kWildBossAttack) == 1; }, 5));
  const auto report = sender_.Last<protomsg::CSWildBossAttack>(kWildBossAttack);
  EXPECT_EQ(report.bossid(), kWildBossId);
  EXPECT_EQ(report.damage(), 112);

  // An end for another boss is not this fight's.
  window->QuitWildBoss(true, "100001|5", kWildBossId + 1);
  EXPECT_EQ(LastResult(), "none");
  // The boss died under the other players' blows.
  StoreWildBoss(0, true);
  NotifierManager::Notify("WildBossAttack");
  // The win follows from the boss's HP of 0, as the record still has Live set.
  EXPECT_EQ(LastResult(), "81003,1");
  window->QuitWildBoss(false, "100001|5", kWildBossId);
  // The reward text is passed on as a third argument of the result.
  EXPECT_EQ(LastResult(), "81003,3,100001|5");
  // A world-boss answer is not this fight's either.
  opens_.clear();
  NotifierManager::Notify("WorldBossFight");
  EXPECT_EQ(LastResult(), "none");
}

// Wild bosses double Atk from 300 to 600 and raise Def, an ordinary stage raises both to fixed
// values, and a world boss leaves both alone. Hit is raised in all three.
TEST_F(BossRoundsTest, TheHiddenModeDoublesThePlayersAttackOnlyAgainstWildBosses) {
  // The setting is global, so the destructor switches it off again even when an ASSERT leaves the
  // test early.
  struct HiddenMode {
    HiddenMode() { GameSettings::SetEggshell(true); }
    ~HiddenMode() { GameSettings::SetEggshell(false); }
  } hidden;
  AddMonster(10101, 420, 42);
  AddStage(1002, 1, "10101");
  StoreWorldBoss(1000000);
  StoreWildBoss(5000000);
  struct HiddenCase {
    const char* name;
    int32_t id;
    int32_t stage;
    int32_t atk;
    int32_t def;
  };
  // The player's own Atk is 300 and Def 100; hit is raised everywhere.
  const HiddenCase cases[] = {{"wild boss", StageSvrData::kWildBossFight, kWildBossId, 600, 999999},
                              {"ordinary stage", 1, 1002, 9999999, 999999},
                              {"world boss", StageSvrData::kWorldBossFight, kBossLevel, 300, 100}};
  for (const HiddenCase& fight : cases) {
    SCOPED_TRACE(fight.name);
    FightWindow* window = Open(Record(fight.id, fight.stage));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->State().playerFighter, nullptr);
    EXPECT_EQ(window->State().playerFighter->fighterData.Atk, fight.atk);
    EXPECT_EQ(window->State().playerFighter->fighterData.Def, fight.def);
    EXPECT_EQ(window->State().playerFighter->fighterData.Hit, 999999);
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

// Amounts from ten thousand up are cut to whole 万, so 123456 reads 12万 while 50 stays as it is.
// Rank 0 reads as not on the list, and the end time 3600 s ahead reads as one hour.
TEST_F(BossRoundsTest, TheInformationPanelShowsTheServersRoll) {
  StoreWorldBoss(1000000).totalHurt = 123456;
  FightWindow* window = Open(Record(8000, kBossLevel));
  const auto text = [&](const std::string& path) {
    return window->Boss()
        .Controls()
        .WorldBossInfo->GetTransform()
        .Find(path)
        ->GetGameObject()
        .GetComponent<engine::ui::Text>()
        ->GetText();
  };
  EXPECT_TRUE(window->Boss().Controls().WorldBossInfo->ActiveSelf());
  EXPECT_EQ(text("Info/Member/Value"), "12");
  EXPECT_EQ(text("Info/Hurt/Value"), "12万");
  EXPECT_EQ(text("Info/Rank/Value"), "未上榜");
  EXPECT_EQ(text("Info/TimeRemaining/Value"), "1小时00分0秒");
  EXPECT_EQ(text("Content"), "甲12万乙50");

  // A player's name holding colour tags, in a roll format with colours of its
  // own: the name shows as written and the format keeps its colour.
  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10125,<color=#FFD700>{0}</color>：{1},,"});
  StoreWorldBoss(1000000).dicBossRoll = {{"</color><color=#FF0000>乙", 50}};
  // No answer event is raised here, so the roll has to be redrawn by hand to pick up the new
  // record and format.
  window->ShowBossRoll();
  const auto* content = window->Boss()
                            .Controls()
                            .WorldBossInfo->GetTransform()
                            .Find("Content")
                            ->GetGameObject()
                            .GetComponent<engine::ui::Text>();
  EXPECT_EQ(content->PlainText(), "</color><color=#FF0000>乙：50");
  const std::vector<engine::ui::TextRun> runs = content->Runs();
  // Two runs mean the tags inside the name were not parsed: the first is the name in the format's
  // own #FFD700, where D7 is 215, and the second is the colon and number outside the tag.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "</color><color=#FF0000>乙");
  EXPECT_EQ(runs[0].color, (engine::Color{1, 215.0f / 255.0f, 0, 1}));
}

// Each figure of the panel under its caption, and the panel beside the boss:
// no text box of it lies on another, on the boss's name line, HP bar, skill
// name or picture, or on the battle's title.
TEST_F(BossRoundsTest, TheInformationPanelCaptionsItsFiguresBesideTheBoss) {
  StoreWorldBoss(1000000);
  FightWindow* window = Open(Record(8000, kBossLevel));
  StepFrames();
  const engine::Transform& panel = window->Boss().Controls().WorldBossInfo->GetTransform();
  std::vector<std::pair<std::string, engine::Rect>> boxes;
  // A part that is not found fails the test but adds no box, so the remaining parts are still
  // checked.
  const auto box = [&](const engine::Transform& root, const std::string& path) {
    const engine::Transform* node = root.Find(path);
    EXPECT_NE(node, nullptr) << path;
    if (node) boxes.emplace_back(path, engine::ui::RectUtility::ScreenRect(*node->GetGameObject().GetRectTransform()));
  };
  std::vector<std::string> captions;
  for (const char* figure : {"Member", "TimeRemaining", "Hurt", "Rank"}) {
    const std::string line = std::string("Info/") + figure;
    const engine::Transform* caption = panel.Find(line + "/Title");
    ASSERT_NE(caption, nullptr) << line << " has no caption";
    captions.push_back(caption->GetGameObject().GetComponent<engine::ui::Text>()->GetText());
    box(panel, line + "/Title");
    box(panel, line + "/Value");
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"参与人数", "剩余时间", "我的伤害", "我的排名"}));
  box(panel, "Content");
  // Marks where the panel's own boxes end: four captions, four values and the content make 9,
  // followed by five boxes of the boss and the title.
  const size_t panelBoxes = boxes.size();
  const engine::Transform& boss = window->Stage().Controls().Monster->GetTransform();
  for (const char* part : {"txtName", "SliderHp", "useSkill", "fighterIcon"}) box(boss, part);
  box(window->GetTransform(), "Top/Title/txtTitle");
  // The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  // The outer loop stops at the panel's boxes, so each of them is compared with every later box,
  // while the boss's own parts, which may lie on one another, are not compared among themselves.
  for (size_t i = 0; i < panelBoxes; ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " lies on " << boxes[j].first;
    }
  }
}

}  // namespace
}  // namespace battlescreen
