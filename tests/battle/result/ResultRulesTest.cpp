/*
 * Tests the result rules as plain functions, without a window or a store: which panel an outcome
 * shows, how large the reward area gets, how a rank change reads and how boxed arguments are
 * unpacked. Panel flags are turned into a list of names, so a case fails on an extra panel as well
 * as on a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/result/ResultRules.h"
#include "data/CsvCells.h"
#include "data/tables/StageCsvData.h"

namespace {

using ResultRules::ChoosePanels;

std::vector<std::string> Names(const ResultRules::Panels& p) {
  std::vector<std::string> names;
  const std::pair<const char*, bool> all[] = {
      {"FightWin", p.FightWin},           {"FightLoss", p.FightLoss},         {"ExperimentStop", p.ExperimentStop},
      {"ExperimentEnd", p.ExperimentEnd}, {"CompetitionWin", p.CompetitionWin}, {"WorldBossWin", p.WorldBossWin},
      {"WorldBossExit", p.WorldBossExit}, {"WorldBossLoss", p.WorldBossLoss},   {"WildBossWin", p.WildBossWin}};
  for (const auto& [name, shown] : all) {
    if (shown) names.emplace_back(name);
  }
  return names;
}

// Builds a stage row of 28 cells in which the type is the one thing that varies. Cells 10 and 11
// hold 0 and the other trailing cells stay empty.
StageCsvData Row(int32_t type) {
  std::string line = "101,bg,icon," + std::to_string(type) + ",1,1,0,name";
  for (int i = 8; i < 28; ++i) line += i == 10 || i == 11 ? ",0" : ",";
  return StageCsvData(CsvCells::Split(line));
}

TEST(ResultRulesTest, EachOutcomeShowsExactlyItsPanel) {
  const StageCsvData adventure = Row(1);
  const StageCsvData practice = Row(11);
  struct Case {
    int32_t stageId;
    int32_t result;
    const StageCsvData* row;
    eFightScene scene;
    std::vector<std::string> panels;
  };
  // Without a row the scene and the id decide: id 0 is the arena in PVP but the world boss in PVE.
  // ChoosePanels gets no practice record, so a practice win is ExperimentStop here whatever the
  // run's status. 81000 has no boss number left after the base and shows nothing.
  const Case cases[] = {
      {101, 1, &adventure, eFightScene::PVE, {"FightWin"}},
      {101, 2, &adventure, eFightScene::PVE, {"FightLoss"}},
      {2000, 1, nullptr, eFightScene::PVE, {"FightWin"}},
      {2100, 2, nullptr, eFightScene::PVE, {"FightLoss"}},
      {101, 1, &practice, eFightScene::PVE, {"ExperimentStop"}},
      {101, 2, &practice, eFightScene::PVE, {"ExperimentEnd"}},
      {0, 1, nullptr, eFightScene::PVP, {"CompetitionWin"}},
      {0, 2, nullptr, eFightScene::PVP, {"CompetitionWin"}},
      {35, 1, nullptr, eFightScene::PVE, {"WorldBossWin"}},
      {35, 2, nullptr, eFightScene::PVE, {"WorldBossExit"}},
      {0, 3, nullptr, eFightScene::PVE, {"WorldBossLoss"}},
      {81007, 1, nullptr, eFightScene::PVE, {"WildBossWin"}},
      {81007, 2, nullptr, eFightScene::PVE, {"FightLoss"}},
      // A wild boss that survived still leaves the player a way out.
      {81007, 3, nullptr, eFightScene::PVE, {"FightLoss"}},
      {81000, 1, nullptr, eFightScene::PVE, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(ChoosePanels(c.stageId, c.result, c.row, c.scene)), c.panels)
        << "stage " << c.stageId << " result " << c.result;
  }
}

TEST(ResultRulesTest, RewardFramesGrowByRowsOfFourAndStopAt564) {
  struct Case {
    int32_t icons;
    float frame;
    float grid;
  };
  // The cases sit on both sides of each row boundary. From the second row on, a row adds 138 to
  // the grid: 256, 394, 532. The frame stops at 564, so with 13 icons the grid grows on while the
  // frame does not.
  for (const Case& c : {Case{0, 280, 150}, Case{4, 280, 150}, Case{5, 426, 256}, Case{8, 426, 256},
                        Case{9, 564, 394}, Case{12, 564, 394}, Case{13, 564, 532}}) {
    const ResultRules::RewardFrame frame = ResultRules::RewardFrameFor(c.icons);
    EXPECT_EQ(frame.frame, c.frame) << c.icons;
    EXPECT_EQ(frame.grid, c.grid) << c.icons;
  }
  EXPECT_EQ(ResultRules::PracticeGridHeight(3), 110);
  EXPECT_EQ(ResultRules::PracticeGridHeight(7), 248);
}

TEST(ResultRulesTest, TheRankChangeComparesWithThePreviousRankOr101WhenUnranked) {
  // An old rank of -1 counts as 101, giving 101 - 40 = 61 places up. A smaller number is a better
  // rank, so going from 10 to 12 is a fall.
  EXPECT_EQ(ResultRules::RankChangeText(40, -1), "<color=#4CFF51>↑61</color>");
  EXPECT_EQ(ResultRules::RankChangeText(-1, -1), "");
  EXPECT_EQ(ResultRules::RankChangeText(12, 10), "<color=#E93F48>↓2</color>");
  EXPECT_EQ(ResultRules::RankChangeText(10, 10), "");
}

TEST(ResultRulesTest, BoxedArgumentsReadAsNumbersOrText) {
  int32_t value = 0;
  EXPECT_TRUE(ResultRules::ReadInt(std::any(int32_t{7}), value));
  EXPECT_EQ(value, 7);
  // Numbers may also arrive as text. Text that is no number and a boxed double are refused through
  // the return value, so callers must check it before using the output.
  EXPECT_TRUE(ResultRules::ReadInt(std::any(std::string("-1")), value));
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(ResultRules::ReadInt(std::any(std::string("x")), value));
  EXPECT_FALSE(ResultRules::ReadInt(std::any(2.5), value));
  EXPECT_EQ(ResultRules::ReadText(std::any(std::string("100001|5"))), "100001|5");
  EXPECT_EQ(ResultRules::ReadText(std::any(int32_t{12})), "12");
  EXPECT_EQ(ResultRules::ReadText(std::any()), "");
}

}  // namespace
