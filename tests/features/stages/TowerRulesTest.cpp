/*
 * Checks the rules of the tower: the layer a player stands on, whether challenge, reset and sweep
 * are offered, how many resets a day's cards and activity allow, and what a reset costs. The reset
 * allowance is an input to the derived view, which subtracts the resets already used. Records and
 * table rows are built in memory from CSV cells, so no table is loaded. Extreme values run through
 * the same functions to pin down that sums are held at the 32-bit limit and differences are taken
 * wider.
 */
#include "features/stages/TowerRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/CsvCells.h"
#include "data/records/BuffSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct DeriveCase {
  const char* name;
  int32_t stageId;
  bool alive;
  int32_t maxLayer;
  int32_t resetNum;
  // The cleared layer's next layer, 0 on the top.
  int32_t next;
  std::optional<int32_t> allowed;
  int32_t cur;
  bool challenge;
  bool reset;
  const char* left;
  bool sweep;
};

// A living run with a layer ahead offers the challenge on that next layer; a lost run stays on its
// cleared layer. Reset is offered only when challenge is not and resets are left. No cleared layer
// means 10001, whatever the next layer says.
TEST(TowerRulesTest, TheRunStatesDecideTheLayerAndWhatIsOffered) {
  // Resets left are allowed minus used, never below 0: three used of two shows 0. A missing
  // allowance shows an empty text and offers no reset. The sweep needs a living run whose current
  // layer is more than six below the best: 10050 - 10043 = 7 offers it, 10050 - 10044 = 6 does
  // not.
  const DeriveCase cases[] = {
      {"never played", 0, true, 0, 0, 0, 2, 10001, true, false, "2", false},
      {"lost on layer 1", 0, false, 10001, 0, 0, 2, 10001, false, true, "2", false},
      {"climbing", 10011, true, 10050, 1, 10012, 2, 10012, true, false, "1", true},
      {"run lost", 10011, false, 10050, 1, 10012, 2, 10011, false, true, "1", false},
      {"top cleared", 10100, true, 10100, 0, 0, 2, 10100, false, true, "2", false},
      {"resets used up", 10011, false, 10050, 2, 10012, 2, 10011, false, false, "0", false},
      {"more resets used than allowed", 10011, false, 10050, 3, 10012, 2, 10011, false, false, "0", false},
      {"seven below the best: sweep", 10042, true, 10050, 0, 10043, 2, 10043, true, false, "2", true},
      {"six below the best: no sweep", 10043, true, 10050, 0, 10044, 2, 10044, true, false, "2", false},
      {"no reset count in the tables", 10011, false, 10050, 0, 10012, std::nullopt, 10011, false, false, "", false},
      // Server counts at the ends of 32 bits: the differences are taken wider.
      {"lowest reset count", 10011, false, 10050, kMin, 10012, 2, 10011, false, true, "2147483650", false},
      {"lowest best layer", 10011, true, kMin, 0, 10012, 2, 10012, true, false, "2", false},
      {"highest best layer", 10011, true, kMax, 0, 10012, 2, 10012, true, false, "2", true},
  };
  for (const DeriveCase& c : cases) {
    SCOPED_TRACE(c.name);
    StageSvrData record;
    record.StageId = c.stageId;
    record.Continue = c.alive;
    record.MaxLayer = c.maxLayer;
    record.ResetNum = c.resetNum;
    const TowerRules::TowerView view = TowerRules::Derive(record, c.next, c.allowed);
    EXPECT_EQ(view.curStageId, c.cur);
    EXPECT_EQ(view.challenge, c.challenge);
    EXPECT_EQ(view.reset, c.reset);
    EXPECT_EQ(view.leftReset, c.left);
    EXPECT_EQ(view.sweep, c.sweep);
  }
}

TEST(TowerRulesTest, TheSweepLabelRunsFromTheCurrentLayerToSixBelowTheBest) {
  EXPECT_EQ(TowerRules::SweepLabel(10012, 10050), "扫荡12-44层");
  EXPECT_EQ(TowerRules::SweepLabel(10001, 10100), "扫荡1-94层");
  // The lowest value less 6 is -2147483654, and its remainder by 10000 keeps the sign, giving
  // -3654 after the dash. A 32-bit subtraction would overflow here.
  EXPECT_EQ(TowerRules::SweepLabel(10001, kMin), "扫荡1--3654层");
}

// The activity stores pointers to the rows, so the caller must keep the rows alive as long as the
// activity is used.
BuffSvrData ActivityWith(std::vector<const BuffCsvData*> rows, bool running) {
  BuffSvrData activity;
  activity.State = running;
  activity.activityBuff = std::move(rows);
  return activity;
}

TEST(TowerRulesTest, ResetsAddOnePerRunningCardAndTheFirstResetBuffRowOfARunningActivity) {
  // Only rows starting with 18 count, and only the first of them: 9 is skipped, 3 is added and 5
  // is ignored. With both cards that makes 2 + 1 + 1 + 3 = 7.
  const BuffCsvData other(CsvCells::Split("17,其他,30,9,9,icon,src,0,desc"));
  const BuffCsvData first(CsvCells::Split("18,深渊祝福,30,3,3,icon,src,0,desc"));
  const BuffCsvData second(CsvCells::Split("18,深渊祝福,30,5,5,icon,src,0,desc"));
  const BuffSvrData running = ActivityWith({&other, &first, &second}, true);
  const BuffSvrData stopped = ActivityWith({&first}, false);
  const BuffSvrData without = ActivityWith({&other}, true);
  struct Case {
    bool month;
    bool year;
    const BuffSvrData* activity;
    int32_t allowed;
  };
  for (const Case& c : {Case{false, false, nullptr, 2}, Case{true, false, nullptr, 3}, Case{false, true, nullptr, 3},
                        Case{true, true, nullptr, 4}, Case{false, false, &running, 5},
                        Case{true, true, &running, 7}, Case{false, false, &stopped, 2},
                        Case{false, false, &without, 2}}) {
    EXPECT_EQ(TowerRules::AllowedResets(2, c.month, c.year, c.activity), c.allowed)
        << c.month << c.year << (c.activity == &running ? " running" : c.activity ? " other" : "");
  }
}

TEST(TowerRulesTest, AResetCostsTheResetCostsUpToTheClearedLayerOrFiftyBeforeAny) {
  std::vector<StageCsvData> rows;
  for (int32_t layer = 1; layer <= 4; ++layer) {
    rows.emplace_back(CsvCells::Split("1000" + std::to_string(layer) + ",map,stage_5,5,1," + std::to_string(layer) +
                                      ",0,第{0}层,10911,1,0,0,,,,,,,,,,,,,,0,," + std::to_string(layer * 10)));
  }
  // Pointers are collected only after the last row is added, since growing the vector may move the
  // rows.
  std::vector<const StageCsvData*> table;
  for (const StageCsvData& row : rows) table.push_back(&row);
  // Before any cleared layer the price is a flat 50. After that the costs add up, so layer 3 gives
  // 10 + 20 + 30 = 60.
  EXPECT_EQ(TowerRules::ResetCost(0, table), 50);
  EXPECT_EQ(TowerRules::ResetCost(10001, table), 10);
  EXPECT_EQ(TowerRules::ResetCost(10003, table), 60);
  EXPECT_EQ(TowerRules::ResetCost(10004, table), 100);
}

// Table values and counts that sum past 32 bits are held at the largest.
TEST(TowerRulesTest, ResetsAndCostsBeyondThirtyTwoBitsAreHeldAtTheLargest) {
  // Each card would push the largest base past the limit, where signed overflow is undefined, so
  // the result must stay at the limit.
  EXPECT_EQ(TowerRules::AllowedResets(kMax, true, true, nullptr), kMax);
  const BuffCsvData huge(CsvCells::Split("18,深渊祝福,30,2147483647,2147483647,icon,src,0,desc"));
  const BuffSvrData running = ActivityWith({&huge}, true);
  EXPECT_EQ(TowerRules::AllowedResets(2, false, false, &running), kMax);
  std::vector<StageCsvData> rows;
  for (int32_t layer = 1; layer <= 2; ++layer) {
    rows.emplace_back(CsvCells::Split("1000" + std::to_string(layer) +
                                      ",map,stage_5,5,1,1,0,第{0}层,10911,1,0,0,,,,,,,,,,,,,,0,,2147483647"));
  }
  const std::vector<const StageCsvData*> table = {&rows[0], &rows[1]};
  // Two costs of 2147483647 sum to about twice the limit, so the total is clamped.
  EXPECT_EQ(TowerRules::ResetCost(10002, table), kMax);
}

}  // namespace
