/*
 * Lets whole fights play on the test clock instead of ending them by hand. The tempo test measures
 * when a blow lands and when the next turn starts at two time scales. The replay tests run an
 * adventure to its single report, once through five wins and once through losses that use up the
 * revives. AdvanceUntil steps the clock until its condition holds or the time limit passes, so its
 * lambdas can also record what the screen shows on the way.
 */
#include <cstdint>
#include <string>

#include "battle/screen/BattleScreenFixture.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Random.h"
#include "proto/client/Stage.pb.h"

namespace battlescreen {
namespace {

namespace protomsg = com::halcyon::protomsg;

constexpr int32_t kAdventureEnd = 452;
// Above 2^53: a token that a double would not carry unchanged.
constexpr int64_t kToken = (int64_t{1} << 53) + 12345;

class FightReplayTest : public BattleScreenTest {};

// The parameter is the time scale at which the fight is played.
class FightTempoTest : public BattleScreenTest, public ::testing::WithParamInterface<float> {};

TEST_P(FightTempoTest, AnAttackLandsAtHalfASecondAndTheNextTurnStartsAtOnePointTwo) {
  const float speed = GetParam();
  // A fixed seed keeps the fight's random rolls the same from run to run.
  engine::Random::Seed(20240501);
  AddMonster(10101, 420, 42);
  AddStage(1002, 2, "10101");
  FightWindow* window = Open(Record(2, 1002));
  ASSERT_NE(window, nullptr);
  // Set after opening, because the window chooses a time scale of its own when it opens.
  engine::Time::SetTimeScale(speed);
  const double start = clock_.Now();
  FighterElement& player = *window->Stage().Controls().Player;
  // The monster strikes first; the blow shows on the player's bar when it lands.
  ASSERT_TRUE(AdvanceUntil([&] { return TextOf(player.fighterHpVal) != "5000/5000"; }, 3));
  const double landed = clock_.Now() - start;
  // Delays are in fight time and the clock is not scaled: at speed 2 the blow lands after 0.25 s
  // and the next turn starts after 0.6 s. The tolerance of two steps is there because the
  // condition is checked step by step.
  EXPECT_NEAR(landed, 0.5 / speed, 2 * kStep);
  // The next turn is the player's, seen by its attack model being switched on.
  ASSERT_TRUE(AdvanceUntil([&] { return player.fightAtkObj && player.fightAtkObj->ActiveSelf(); }, 3));
  const double nextTurn = clock_.Now() - start;
  EXPECT_NEAR(nextTurn, 1.2 / speed, 2 * kStep);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FightTempoTest, ::testing::Values(1.0f, 2.0f));

TEST_F(FightReplayTest, FiveFightsWonInARowSendOneReportWithTheToken) {
  AddMonster(10101, 420, 42);
  AddStage(1002, 1, "10101");
  // A pet buff of Treasurefound 250 for this fight.
  AddRow<BuffCsvData>("90,寻宝,34,250,250,icon,src,0,desc");
  auto record = Record(1, 1002);
  record->continuNums = 5;
  // Type 3 adds no fight of its own, so the five repeats are the whole run and randomeventresult
  // stays false.
  record->randomEventType = 3;
  record->randomCode = kToken;
  record->dicPetBuff[300001] = {90};
  FightWindow* window = Open(record);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->State().MonsterFighter.size(), 5u);
  std::string lastTips;
  std::string tipsSeen;
  ASSERT_TRUE(AdvanceUntil(
      [&] {
        if (window->Ending().Controls().winTips && window->Ending().Controls().winTips->ActiveSelf()) {
          const std::string tips =
              window->Ending().Controls().winTips->GetTransform().Find("Text")->GetGameObject().GetComponent<engine::ui::Text>()
                  ->GetText();
          // The lambda runs many times while one tip stands. Adding the text only when it changes
          // gives "12345": one tip per win, in order, with none skipped.
          if (tips != lastTips) tipsSeen += tips;
          lastTips = tips;
        }
        return !sender_.Bodies(kAdventureEnd).empty();
      },
      200));
  // Runs on after the report so that a sixth fight or a second report would have time to show.
  Advance(3);
  EXPECT_EQ(window->State().Progress, 5);
  EXPECT_EQ(tipsSeen, "12345");
  ASSERT_EQ(sender_.Bodies(kAdventureEnd).size(), 1u);
  const auto report = sender_.Last<protomsg::CSStageAdventureEnd>(kAdventureEnd);
  EXPECT_EQ(report.stageid(), 1002);
  EXPECT_TRUE(report.result());
  EXPECT_EQ(report.revivenum(), 0);
  EXPECT_FALSE(report.randomeventresult());
  EXPECT_EQ(report.killmonsteradd(), 5);
  EXPECT_EQ(report.petskilladd(), 2);
  EXPECT_EQ(report.randomcode(), kToken);
  EXPECT_FALSE(window->State().beginFight);
  // The screen waits for the server's answer.
  EXPECT_EQ(LastResult(), "none");
}

TEST_F(FightReplayTest, AnAdventureRevivesUntilNoReviveIsLeftThenReportsTheLoss) {
  // The attack of 100000 is far above the player's 5000 HP, and the monster's own HP is too high
  // for the player to win first.
  AddMonster(10101, 1000000, 100000);
  AddStage(1002, 1, "10101");
  AddRow<VipCsvData>("0,v,d,0,0,0,0,0,10,0,0,0,2,0,0,,0,0");
  auto record = Record(1, 1002);
  record->continuNums = 3;
  record->randomEventType = 2;
  record->randomCode = kToken;
  FightWindow* window = Open(record);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window->Hud().Controls().RebornTime), "2/2");
  std::string shown = TextOf(window->Hud().Controls().RebornTime);
  ASSERT_TRUE(AdvanceUntil(
      [&] {
        // Compares with the last entry of the log. While shown is just "2/2" there is no space, so
        // rfind gives npos, npos + 1 wraps to 0 and substr returns the whole text.
        if (TextOf(window->Hud().Controls().RebornTime) != shown.substr(shown.rfind(' ') + 1)) {
          shown += " " + TextOf(window->Hud().Controls().RebornTime);
        }
        return !sender_.Bodies(kAdventureEnd).empty();
      },
      60));
  EXPECT_EQ(shown, "2/2 1/2 0/2");
  // A revive repeats the same fight, so three losses leave the run at its first.
  EXPECT_EQ(window->State().Progress, 1);
  const auto report = sender_.Last<protomsg::CSStageAdventureEnd>(kAdventureEnd);
  EXPECT_FALSE(report.result());
  EXPECT_EQ(report.revivenum(), 2);
  EXPECT_FALSE(report.randomeventresult());
  // This is continuNums, not the number of wins: 3 here although no fight was won.
  EXPECT_EQ(report.killmonsteradd(), 3);
  EXPECT_EQ(report.randomcode(), kToken);
  Advance(5);
  EXPECT_EQ(sender_.Bodies(kAdventureEnd).size(), 1u);
}

}  // namespace
}  // namespace battlescreen
