/*
 * Checks the crafting rules as plain functions, with no window open: which synthesis recipes a tab
 * lists, how many batches materials and coin allow, and how smelting materials and equipment are
 * chosen, staked and priced. The tests build their input from CSV lines or hand-filled records,
 * call SynthesisRules or SmeltRules, and compare the result, often over a table of cases. Rows
 * added from CSV lines go into DataManager's shared store, which the fixture empties after each
 * test so that one test's rows do not reach the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "features/bag/SmeltRules.h"
#include "features/bag/SynthesisRules.h"
#include "support/StoreRows.h"

namespace bagtest {
namespace {

// A row of every column 0, for fields a test sets itself; the cells view the
// line, which lives for the run.
CsvCells Zeros() {
  // Built once, on the first call: the leading 0 and forty appended ones make 41 cells. A row type
  // that reads further columns would need a larger loop bound.
  static const std::string line = [] {
    std::string zeros = "0";
    for (int i = 0; i < 40; ++i) zeros += ",0";
    return zeros;
  }();
  return CsvCells::Split(line);
}

// The release sits in the destructor, so it also runs when an ASSERT ends a test early. The
// pointers from Recipe and Material refer to rows added to that store and are meant for use inside
// the test that made them.
class CraftRulesTest : public ::testing::Test {
 protected:
  ~CraftRulesTest() override { DataManager::ReleaseStore(); }
  static const SynthesisCsvData* Recipe(const std::string& line) { return testsupport::AddRow<SynthesisCsvData>(line); }
  static const SmeltCsvData* Material(const std::string& line) { return testsupport::AddRow<SmeltCsvData>(line); }
};

// No argument and the arguments 1 to 4 all give tab 4; 5 and 6 are kept as they are.
TEST_F(CraftRulesTest, TheOpenedTabIsTheArgumentAboveFourElseItems) {
  struct Case {
    std::optional<int32_t> argument;
    int32_t tab;
  };
  for (const Case& c : {Case{std::nullopt, 4}, Case{1, 4}, Case{2, 4}, Case{3, 4}, Case{4, 4}, Case{5, 5}, Case{6, 6}}) {
    EXPECT_EQ(SynthesisRules::OpenTab(c.argument), c.tab) << c.argument.value_or(-1);
  }
}

TEST_F(CraftRulesTest, ATicketRecipeIsListedByTheProgressOfItsStagesKind) {
  // The third cell, 1015, is the stage the ticket belongs to, and the fourth, 6, is the tab it is
  // listed under.
  const SynthesisCsvData& ticket = *Recipe("8,0,1015,6,100020,100021|5,,,,,,100001|50000");
  StageCsvData adventure(Zeros());
  adventure.Type = 1;
  StageCsvData dungeon(Zeros());
  dungeon.Type = 2;
  StageSvrData reached;
  reached.StageId = 1015;
  StageSvrData before;
  before.StageId = 1014;
  StageSvrData holding;
  holding.listStageId = {1001, 1015};
  StageSvrData notHolding;
  notHolding.listStageId = {1001};
  struct Case {
    const StageCsvData* stage;
    const StageSvrData* progress;
    bool listed;
  };
  // The stage's Type picks which part of the progress counts. Type 1 compares StageId, so 1015
  // lists the ticket and 1014 does not, even if listStageId holds 1015. Type 2 looks for 1015 in
  // listStageId and ignores StageId. A null stage or null progress hides the ticket instead of
  // being dereferenced.
  for (const Case& c : {Case{&adventure, &reached, true}, Case{&adventure, &before, false},
                        Case{&adventure, &holding, false}, Case{&dungeon, &holding, true},
                        Case{&dungeon, &notHolding, false}, Case{&dungeon, &reached, false},
                        Case{nullptr, &reached, false}, Case{&adventure, nullptr, false}}) {
    EXPECT_EQ(SynthesisRules::IsListed(ticket, 6, c.stage, c.progress), c.listed)
        << (c.stage ? c.stage->Type : 0) << " " << (c.progress ? c.progress->StageId : -1);
  }
  EXPECT_FALSE(SynthesisRules::IsListed(ticket, 4, &adventure, &reached)) << "another tab";
  // This recipe names stage 9999 but sits on tab 4, so it is listed although both stage and
  // progress are null.
  EXPECT_TRUE(SynthesisRules::IsListed(*Recipe("6,0,9999,4,100305,100301|3,,,,,,100001|3000"), 4, nullptr, nullptr))
      << "only tickets look at stages";
}

TEST_F(CraftRulesTest, MaterialCountsQuotientsAndTheirColours) {
  struct Case {
    bool stack;
    int64_t owned;
    int32_t needed;
    int32_t quotient;
    std::string text;
  };
  // The quotient is whole batches: 7 owned at 3 each gives 2. It is 0 without a stack, and also
  // when 0 are needed, which avoids a division by zero. The colour follows owned against needed
  // instead, so 5/0 is green although its quotient is 0, and 3/3 is already green.
  for (const Case& c : {Case{true, 7, 3, 2, "<color=#4CFF51>7</color>/3"}, Case{true, 2, 3, 0, "<color=#E93F48>2</color>/3"},
                        Case{false, 0, 3, 0, "<color=#E93F48>0</color>/3"}, Case{true, 5, 0, 0, "<color=#4CFF51>5</color>/0"},
                        Case{true, 3, 3, 1, "<color=#4CFF51>3</color>/3"}}) {
    EXPECT_EQ(SynthesisRules::Quotient(c.stack, c.owned, c.needed), c.quotient) << c.owned << "/" << c.needed;
    EXPECT_EQ(SynthesisRules::CountText(c.stack, c.owned, c.needed), c.text);
  }
}

// Coin allows 3000 / 1000 = 3 batches, which limits materials for 7. With kNoMaterials coin alone
// decides: 2999 / 1000 rounds down to 2. The 2^40 case has a coin quotient too large for 32 bits,
// so it must be compared with 7 before any narrowing. StepOf takes materials first, then coin, and
// reports missing materials when both are short.
TEST_F(CraftRulesTest, TheBatchCountIsTheSmallerOfMaterialsAndCoinAndTheStepsCheckMaterialsFirst) {
  EXPECT_EQ(SynthesisRules::LargestCount(7, 3000, 1000), 3) << "materials for 7, coin for 3";
  EXPECT_EQ(SynthesisRules::LargestCount(2, 3000, 1000), 2);
  EXPECT_EQ(SynthesisRules::LargestCount(SynthesisRules::kNoMaterials, 2999, 1000), 2);
  EXPECT_EQ(SynthesisRules::LargestCount(7, 3000, 0), 0) << "a cost of 0 gives 0";
  EXPECT_EQ(SynthesisRules::LargestCount(7, int64_t{1} << 40, 1), 7) << "no overflow";
  EXPECT_EQ(SynthesisRules::StepOf(false, false), SynthesisRules::Step::NotEnoughMaterials);
  EXPECT_EQ(SynthesisRules::StepOf(false, true), SynthesisRules::Step::NotEnoughMaterials);
  EXPECT_EQ(SynthesisRules::StepOf(true, false), SynthesisRules::Step::NotEnoughCoin);
  EXPECT_EQ(SynthesisRules::StepOf(true, true), SynthesisRules::Step::Send);
}

TEST_F(CraftRulesTest, TheEmptyTabNamesItsCategory) {
  const std::vector<std::string> words{"武器", "防具", "饰品", "道具", "宝石", "副本券", "副本券"};
  // Tabs count from 1 and the words from 0, hence tab - 1. Tabs 6 and 7 share one word.
  for (int32_t tab = 1; tab <= 7; ++tab) {
    EXPECT_EQ(SynthesisRules::NoRecipeText(tab), "没有可合成的" + words[static_cast<size_t>(tab - 1)]);
  }
}

// The third cell is the least amount that must be held: 30 of 30 and 100 of 100 qualify, 99 of 100
// does not, and an item with no stack is left out. The input starts with the higher id, so the
// result also proves the sorting.
TEST_F(CraftRulesTest, MaterialsHeldUpToTheirScaleAreListedById) {
  const SmeltCsvData* high = Material("100023,重铸石,100,60,100010,100017");
  const SmeltCsvData* low = Material("100010,强化石,30,2,100016,100017");
  const SmeltCsvData* unheld = Material("100016,升星石,10,30,100020,100017");
  const SmeltCsvData* below = Material("100019,神羽,100,40,100018,100022");
  const auto held = [](int32_t csvId) -> std::optional<int64_t> {
    if (csvId == 100023) return 100;
    if (csvId == 100010) return 30;
    if (csvId == 100019) return 99;
    return std::nullopt;
  };
  EXPECT_EQ(SmeltRules::Listed({high, unheld, below, low}, held), (std::vector<const SmeltCsvData*>{low, high}));
}

TEST_F(CraftRulesTest, RatesRoundEachShareDownAndCapAtOneHundredCostsAreSixtyFourBit) {
  const SmeltCsvData& thirty = *Material("100010,强化石,30,2,100016,100017");
  const SmeltCsvData& ten = *Material("100016,升星石,10,5,100020,100017");
  const SmeltCsvData& free = *Material("100019,神羽,0,40,100018,100022");
  struct Case {
    std::vector<SmeltRules::Stake> stakes;
    int32_t rate;
    int64_t cost;
  };
  // A stake adds staked * fourth cell / third cell to the rate: 20 * 2 / 30 gives 1, and 75 + 60
  // is capped at 100. A third cell of 0 adds nothing. The cost is 3000 per unit plus 50000 once,
  // so 10 units cost 80000, while staking nothing costs 0. The last case exceeds 32 bits in both
  // the product and the cost.
  for (const Case& c : {Case{{{&thirty, 10}}, 0, 80000}, Case{{{&ten, 30}}, 15, 30 * 3000 + 50000},
                        Case{{{&thirty, 20}, {&ten, 0}}, 1, 110000}, Case{{{&ten, 150}, {&thirty, 900}}, 100, 3200000},
                        Case{{{&free, 500}}, 0, 1550000}, Case{{{&ten, 0}, {&thirty, 0}}, 0, 0},
                        Case{{{&ten, 2000000000}}, 100, int64_t{2000000000} * 3000 + 50000}}) {
    EXPECT_EQ(SmeltRules::RateOf(c.stakes), c.rate) << c.cost;
    EXPECT_EQ(SmeltRules::MaterialCost(c.stakes), c.cost);
  }
  EXPECT_EQ(SmeltRules::EquipCost(7), 870000);
}

TEST_F(CraftRulesTest, StepsOfTenAndOneHundred) {
  struct Case {
    int32_t staked;
    int64_t held;
    int32_t delta;
    int32_t after;
    int32_t tip;
  };
  // A step is taken whole or not at all. 60 + 100 passes the 150 held, so the stake stays 60 with
  // text 10040; 50 + 100 lands exactly on 150 and is accepted. Going below 0 is refused with
  // 10039, while 10 - 10 may reach 0. StepPossible must agree with StepOf in each case.
  for (const Case& c : {Case{60, 150, 100, 60, 10040}, Case{60, 150, 10, 70, 0}, Case{50, 150, 100, 150, 0},
                        Case{140, 150, 10, 150, 0}, Case{150, 150, 10, 150, 10040}, Case{9, 150, -10, 9, 10039},
                        Case{10, 150, -10, 0, 0}, Case{99, 150, -100, 99, 10039}, Case{100, 150, -100, 0, 0}}) {
    const SmeltRules::StepResult step = SmeltRules::StepOf(c.staked, c.held, c.delta);
    EXPECT_EQ(step.staked, c.after) << c.staked << " " << c.delta;
    EXPECT_EQ(step.refusedText, c.tip) << c.staked << " " << c.delta;
    EXPECT_EQ(SmeltRules::StepPossible(c.staked, c.held, c.delta), c.tip == 0) << c.staked << " " << c.delta;
  }
}

TEST_F(CraftRulesTest, PiecesTwoLevelsAboveCountElevenBelowDoNot) {
  EquipCsvData ordinary(Zeros());
  ordinary.equiptype = 1;
  EquipCsvData deify(Zeros());
  deify.equiptype = 5;
  EquipCsvData magic(Zeros());
  magic.equiptype = 2;
  // The record only points at its table row, so the rows above have to outlive the pieces made
  // here.
  const auto piece = [](int32_t id, const EquipCsvData* row, int32_t level, int32_t quality, bool locked) {
    EquipSvrData made;
    made.Id = id;
    made.EquipCsv = row;
    made.Level = level;
    made.quality = quality;
    made.isLock = locked;
    return made;
  };
  const std::vector<int32_t> teams{9};
  struct Case {
    EquipSvrData piece;
    bool eligible;
  };
  // At player level 30 a piece of level 20 passes and 19 fails, with 32 still accepted. Quality 6
  // passes where 5 fails, and types 1 and 5 pass where 2 fails. A locked piece, one whose id is in
  // teams (9) and one without a table row are all refused.
  for (const Case& c : {Case{piece(1, &ordinary, 32, 6, false), true}, Case{piece(2, &ordinary, 19, 6, false), false},
                        Case{piece(3, &ordinary, 20, 6, false), true}, Case{piece(4, &deify, 30, 6, false), true},
                        Case{piece(5, &ordinary, 30, 5, false), false}, Case{piece(6, &ordinary, 30, 6, true), false},
                        Case{piece(9, &ordinary, 30, 6, false), false}, Case{piece(7, &magic, 30, 6, false), false},
                        Case{piece(8, nullptr, 30, 6, false), false}}) {
    EXPECT_EQ(SmeltRules::Eligible(c.piece, 30, teams), c.eligible) << c.piece.Id;
  }
  // The lowest player level a server sends: no piece is too far below it.
  EXPECT_TRUE(SmeltRules::Eligible(piece(1, &ordinary, std::numeric_limits<int32_t>::min(), 6, false),
                                   std::numeric_limits<int32_t>::min(), teams));
}

// Five pieces make a row, and beyond three rows the height is rows * 193 - 10: 16 pieces need 4
// rows, 762, and 21 need 5, 955. Three rows would give 569, so 660 acts as the minimum.
TEST_F(CraftRulesTest, TheGridIsSixHundredSixtyUpToThreeRowsThenRowsOfOneHundredNinetyThree) {
  EXPECT_EQ(SmeltRules::GridHeight(0), 660);
  EXPECT_EQ(SmeltRules::GridHeight(9), 660);
  EXPECT_EQ(SmeltRules::GridHeight(15), 660);
  EXPECT_EQ(SmeltRules::GridHeight(16), 762);
  EXPECT_EQ(SmeltRules::GridHeight(21), 955);
}

TEST_F(CraftRulesTest, FiveTicksAtMostInTheOrderTicked) {
  std::vector<std::shared_ptr<EquipSvrData>> ticked;
  std::vector<std::shared_ptr<EquipSvrData>> pieces;
  for (int32_t id = 1; id <= 6; ++id) {
    pieces.push_back(std::make_shared<EquipSvrData>());
    pieces.back()->Id = id;
  }
  // Ids 1 to 5 fill the list, and the sixth is refused without pushing another out. Unticking id 2
  // frees a place, and id 6 then joins at the end instead of taking the gap, which gives 1, 3, 4,
  // 5, 6.
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(SmeltRules::Tick(ticked, pieces[static_cast<size_t>(i)], true).ticked);
  const SmeltRules::TickResult sixth = SmeltRules::Tick(ticked, pieces[5], true);
  EXPECT_FALSE(sixth.ticked);
  EXPECT_TRUE(sixth.refused);
  EXPECT_EQ(ticked.size(), 5u);
  EXPECT_FALSE(SmeltRules::Tick(ticked, pieces[1], false).ticked);
  EXPECT_TRUE(SmeltRules::Tick(ticked, pieces[5], true).ticked);
  std::vector<int32_t> ids;
  for (const auto& piece : ticked) ids.push_back(piece->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace bagtest
