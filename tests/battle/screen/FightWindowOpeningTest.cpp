/*
 * Checks the state of the battle screen right after it opens: the list of opponents, the names and
 * models, the revive counter and the speed. Each test puts the table rows it needs in place before
 * it opens the window, since the window builds its fights from them while opening. The last tests
 * cover openings that cannot lead to a fight and the lookup of the window's objects.
 */
#include <string>
#include <vector>

#include "battle/screen/BattleScreenFixture.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Image.h"

namespace battlescreen {
namespace {

class FightWindowOpeningTest : public BattleScreenTest {
 protected:
  // Monster 10201 stands in no stage of these tests, so its id in a list can only have come from
  // the first event.
  FightWindowOpeningTest() {
    AddMonster(10101, 420, 42);
    AddMonster(10102, 540, 54, "m10102");
    AddMonster(10201, 300, 30);
    // Events of levels 20 and 40: level 10 meets the first (0 to 9 would meet
    // level 10), level 37 the second.
    AddRow<RandomEventCsvData>("1,2,20,,狼群,r,i,,0,0,,,,,,,10201");
    AddRow<RandomEventCsvData>("2,2,40,,狼王,r,i,,0,0,,,,,,,10102");
  }

  // The opponents' ids in the order in which they will be fought.
  static std::vector<int32_t> Ids(const FightWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& fighter : window.State().MonsterFighter) ids.push_back(fighter->fighterData.Id);
    return ids;
  }
};

// The type serves both as the stage row's type and as the record's id. The level picks the random
// event, and fights is the expected order of opponents.
struct StageCase {
  int32_t type;
  int32_t continuNums;
  int32_t randomEventType;
  int32_t level;
  std::vector<int32_t> fights;
};

// The stage's list is repeated continuNums times, and an adventure with event type 2 gets the
// event's opponent at the end. Two opponents and three repeats make 6 fights, or 7 with the event;
// event type 3 leaves it at 6. Type 7 repeats as well, 2 x 2 = 4, while type 2 ignores both
// settings.
TEST_F(FightWindowOpeningTest, BuildsTheOpponentsOfTheWholeStage) {
  const std::vector<StageCase> cases = {
      {1, 3, 0, 10, {10101, 10102, 10101, 10102, 10101, 10102}},
      {1, 3, 2, 10, {10101, 10102, 10101, 10102, 10101, 10102, 10201}},
      {1, 3, 3, 10, {10101, 10102, 10101, 10102, 10101, 10102}},
      // Level 37 meets the event of level 40.
      {1, 1, 2, 37, {10101, 10102, 10102}},
      {7, 2, 1, 10, {10101, 10102, 10101, 10102}},
      // Only adventures repeat and meet random events.
      {2, 3, 2, 10, {10101, 10102}},
  };
  for (const StageCase& stage : cases) {
    SCOPED_TRACE("type " + std::to_string(stage.type) + " events " + std::to_string(stage.randomEventType));
    user_->level = stage.level;
    // Base stats are looked up by level, so the level of the case needs a player row.
    AddRow<PlayerCsvData>(std::to_string(stage.level) + ",0,1|5000;2|300;3|100;4|1000,,0,0");
    AddStage(1002, stage.type, "10101;10102");
    auto record = Record(stage.type, 1002);
    record->continuNums = stage.continuNums;
    record->randomEventType = stage.randomEventType;
    FightWindow* window = Open(record);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Ids(*window), stage.fights);
    EXPECT_EQ(window->State().dicFighterBehavior.size(), stage.fights.size());
    // The text's parent object is the panel that is switched on or off. The handle is tested
    // first, so a text that was not found counts as a hidden panel.
    const bool revivePanel =
        window->Hud().Controls().RebornTime &&
        window->Hud().Controls().RebornTime->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf();
    EXPECT_EQ(revivePanel, stage.type == 1);
    // Closed here so that the next case opens the window anew and builds its list from its own
    // rows.
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

TEST_F(FightWindowOpeningTest, ShowsTheFighterModelsNamesAndSpeed) {
  AddStage(1002, 1, "10101");
  // The 2 after the 5000 is the number of revives, shown below as "2/2".
  AddRow<VipCsvData>("0,v,d,0,0,0,0,0,10,0,0,5000,2,0,0,,0,0");
  auto record = Record(1, 1002);
  record->continuNums = 2;
  FightWindow* window = Open(record);
  ASSERT_NE(window, nullptr);
  FighterElement& monster = *window->Stage().Controls().Monster;
  FighterElement& player = *window->Stage().Controls().Player;
  // The monster's name carries a colour tag in its text; the player's is plain.
  EXPECT_EQ(TextOf(monster.fighterName), "<color=#FFFFFF>等级3  怪10101</color>");
  EXPECT_EQ(TextOf(player.fighterName), "等级10  玩家");
  ASSERT_TRUE(monster.fightIdleObj && monster.fightAtkObj);
  EXPECT_EQ(monster.fightIdleObj->Name(), "m10101_idle");
  EXPECT_EQ(monster.fightAtkObj->Name(), "m10101_atk");
  EXPECT_EQ(monster.fightIdleObj->GetTransform().GetSiblingIndex(), 0);
  EXPECT_EQ(player.fightIdleObj->Name(), "chaotian_back_idle");
  EXPECT_EQ(TextOf(monster.fighterHpVal), "420/420");
  // The VIP revives count in every fight.
  EXPECT_EQ(TextOf(window->Hud().Controls().RebornTime), "2/2");
  EXPECT_EQ(TextOf(window->Hud().Controls().CharpterName), "第一章 1-2");

  // The second fight against the same monster keeps both models.
  const engine::GameObject* idle = monster.fightIdleObj.Get();
  window->State().Progress = 2;
  window->SetFight();
  EXPECT_EQ(monster.fightIdleObj.Get(), idle);
}

TEST_F(FightWindowOpeningTest, OnlyOrdinaryStagesRunAtThePlayersSpeed) {
  // VIP speed 2.5; every other fight runs at 2 and its label shows the scale
  // itself, where an ordinary stage shows the bonus over 1.
  AddRow<VipCsvData>("0,v,d,0,0,0,0,0,10,0,0,5000,2,0,0,,0,0");
  AddStage(1002, 1, "10101");
  AddStage(1010, 10, "10101");
  struct SpeedCase {
    const char* name;
    int32_t id;
    int32_t stage;
    float scale;
    const char* label;
  };
  // 1001 and 1999 are the two ends of the spread boss records, so a range check that is off by one
  // would show here. The ordinary stage's label is 2.5 - 1 = 1.5.
  const std::vector<SpeedCase> cases = {
      {"ordinary stage", 1, 1002, 2.5f, "1.5"},
      {"first spread boss", 1001, 1010, 2.0f, "2"},
      {"last spread boss", 1999, 1010, 2.0f, "2"},
      {"treasure", StageSvrData::kTreasureFight, 1002, 2.0f, "2"},
  };
  for (const SpeedCase& speed : cases) {
    SCOPED_TRACE(speed.name);
    FightWindow* window = Open(Record(speed.id, speed.stage));
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), speed.scale);
    EXPECT_EQ(TextOf(window->Hud().Controls().AcceleratedValue), speed.label);
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

// OpenWindow still returns the window, but it is no longer active. It must leave no observer
// behind, or a later StageAdventureEnd would reach a window without a fight.
TEST_F(FightWindowOpeningTest, WithoutArgumentsTheWindowClosesAtOnce) {
  auto* window = dynamic_cast<FightWindow*>(Manager().OpenWindow(WindowID::FightWindow, {}));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsActive);
  EXPECT_TRUE(window->State().MonsterFighter.empty());
  EXPECT_EQ(NotifierManager::ObserverCount("StageAdventureEnd"), 0u);
}

TEST_F(FightWindowOpeningTest, AStageWithoutOpponentsEndsAsALossInsteadOfReplaying) {
  AddStage(1002, 1, "10101");
  auto record = Record(1, 1002);
  // Zero repeats of the stage's list leave no opponents, although the stage row has one.
  record->continuNums = 0;
  FightWindow* window = Open(record);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->State().MonsterFighter.empty());
  // The loss is decided by the screen itself: the result opens during Open, and nothing is sent.
  EXPECT_EQ(LastResult(), "1002,2");
  EXPECT_FALSE(manager_->InFight);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(sender_.sent.empty());
}

TEST_F(FightWindowOpeningTest, TheBattleWindowFindsEveryObjectItsCodeLooksUp) {
  AddStage(1002, 1, "10101");
  auto record = Record(1, 1002);
  // Stored by hand because the window is opened by the helper below and not by the fixture's Open.
  DataManager::AddOrUpdateSvrData<StageSvrData>(record);
  ui_testing::ExpectEveryRegisteredWindowFindsItsObjects(*engine_, {{WindowID::FightWindow, {record}}});
  FightWindow* window = dynamic_cast<FightWindow*>(Manager().GetWindow(WindowID::FightWindow));
  ASSERT_NE(window, nullptr);
  // The two fighter views have binders of their own, so they are checked apart from the window. An
  // empty description means that nothing is missing.
  EXPECT_EQ(ui_testing::DescribeBindings(window->Stage().Controls().Monster->Binder().Missing()), "");
  EXPECT_EQ(ui_testing::DescribeBindings(window->Stage().Controls().Player->Binder().Missing()), "");
}

}  // namespace
}  // namespace battlescreen
