/*
 * Checks the level-up rules as plain functions, without opening a window. Decide turns a set of
 * facts into one outcome, Sizes turns a row count into box sizes, SplitCost and CurrencyFull
 * handle the price, and WingRows and MedalRows turn table rows into the titles and values of the
 * dialog. The row tests need attribute rows in the shared store for titles and number forms, so
 * they have a fixture that fills the store and empties it again; the other tests touch no store.
 */
#include "features/equipment/EquipUpgradeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "features/equipment/MaterialCells.h"
#include "support/StoreRows.h"

namespace {

using namespace EquipUpgradeRules;

// Each refusal hides the ones after it: with both materials and currency short, only the materials
// are named.
TEST(EquipUpgradeRulesTest, TheChecksRunLastLevelThenMaterialsThenCurrency) {
  struct Case {
    const char* what;
    UpgradeFacts facts;
    Upgrade expected;
  };
  // The facts read in order: is it a medal, the current level, is there a row for the next level,
  // are the materials held, is the currency held. The first two cases differ only in the medal
  // flag, which shows that the stop at level 5 holds for medals alone.
  const Case cases[] = {
      {"a medal at level 5 stops even with a row for 6", {true, 5, true, true, true}, Upgrade::LastLevel},
      {"a wing at 5 goes on while its table does", {false, 5, true, true, true}, Upgrade::Send},
      {"no row for the next level", {false, 2, false, false, false}, Upgrade::LastLevel},
      {"materials before currency", {true, 1, true, false, false}, Upgrade::MaterialsShort},
      {"then currency", {true, 1, true, true, false}, Upgrade::CurrencyShort},
      {"everything held", {true, 4, true, true, true}, Upgrade::Send},
  };
  for (const Case& c : cases) EXPECT_EQ(Decide(c.facts), c.expected) << c.what;
  EXPECT_EQ(kLastLevelText, 10080);
  EXPECT_EQ(kMaterialsShortText, 10040);
  EXPECT_EQ(kCurrencyShortText, 10030);
  // The first argument tells a medal from a wing. Only a wing whose request goes out loses its
  // button; a refused wing keeps it so the player can tap again.
  EXPECT_TRUE(HidesButton(false, Upgrade::Send));
  EXPECT_FALSE(HidesButton(true, Upgrade::Send)) << "a medal's button stays";
  EXPECT_FALSE(HidesButton(false, Upgrade::MaterialsShort));
}

TEST(EquipUpgradeRulesTest, BoxesGrowFortyARowFromTheThirdRow) {
  struct Case {
    int32_t rows;
    float window, area;
  };
  // From three rows on the sizes fit 670 + 40 per row and 20 + 40 per row: 3 rows give 790 and
  // 140, 4 give 830 and 180. Two rows would come to 750 and 100, so the standing 760 and 110 apply
  // there.
  for (const Case& c : {Case{0, 760, 110}, Case{2, 760, 110}, Case{3, 790, 140}, Case{4, 830, 180}}) {
    const BoxSizes sizes = Sizes(c.rows);
    EXPECT_EQ(sizes.windowHeight, c.window) << c.rows;
    EXPECT_EQ(sizes.areaHeight, c.area) << c.rows;
    EXPECT_EQ(sizes.windowWidth, 700);
    EXPECT_EQ(sizes.areaWidth, 540);
  }
}

TEST(EquipUpgradeRulesTest, TheCostIsTheCurrencyFirstThenAtMostFiveMaterials) {
  // The entry {7} has no count and is skipped without using up a place, so 100018, 2, 3, 4 and 5
  // fill the five places and 6 falls out.
  const CostParts parts =
      SplitCost({{100002, 30}, {100018, 1}, {7}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, "test");
  ASSERT_TRUE(parts.currency);
  EXPECT_EQ(*parts.currency, (std::pair<int32_t, int32_t>{100002, 30}));
  EXPECT_EQ(parts.materials, (std::vector<std::pair<int32_t, int32_t>>{{100018, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}))
      << "the malformed entry is skipped, the sixth material dropped";
  EXPECT_FALSE(SplitCost({}, "test").currency);

  // The value of before comes back only for an item that is neither coin nor gold. Item 100001
  // compares 50 with 100 coin and is full even though before is false; 100002 compares 50 with 10
  // gold and is short even though before is true; 100016 returns before unchanged.
  struct Case {
    int32_t item;
    bool before, expected;
  };
  // 100 coin and 10 gold held, 50 asked.
  for (const Case& c : {Case{100001, false, true}, Case{100002, true, false}, Case{100016, false, false},
                        Case{100016, true, true}}) {
    EXPECT_EQ(CurrencyFull(c.item, 50, 100, 10, c.before), c.expected) << c.item;
  }
}

// Only the held number is coloured, and holding exactly the needed count is enough: 5 of 5 is
// already green.
TEST(EquipUpgradeRulesTest, MaterialCountsReadHeldOverNeededInTheirColour) {
  EXPECT_EQ(MaterialCells::CountText(3, 5, false), "<color=#E93F48>3</color>/5");
  EXPECT_EQ(MaterialCells::CountText(5, 5, false), "<color=#4CFF51>5</color>/5");
  EXPECT_EQ(MaterialCells::CountText(0, 10, true), "<color=#E93F48>0</color>/10");
}

class EquipUpgradeRowsTest : public ::testing::Test {
 protected:
  // The store is shared by the whole process, so it is emptied first; rows left by another test
  // could otherwise supply the titles.
  EquipUpgradeRowsTest() {
    DataManager::ReleaseStore();
    testsupport::AddRow<AttributeCsvData>("1,生命,hp,base,0");
    testsupport::AddRow<AttributeCsvData>("2,攻击,atk,base,0");
    testsupport::AddRow<AttributeCsvData>("23,暴击抵抗,a,b,0");
    testsupport::AddRow<AttributeCsvData>("43,幸运,c,d,0");
  }
  ~EquipUpgradeRowsTest() override { DataManager::ReleaseStore(); }
};

// A wing row packs its effects as attribute|value pairs parted by semicolons: 1|3000;2|300 gives
// 3000 for attribute 1 and 300 for attribute 2. With a next row the right side reads 3500; with
// nullptr it falls back to the left value.
TEST_F(EquipUpgradeRowsTest, AtTheLastWingLevelBothRightHandValuesRepeatTheCurrentOnes) {
  const auto* current = testsupport::AddRow<WingenhanceCsvData>("5,200901,5,1|3000;2|300,,,,,,,");
  const auto* next = testsupport::AddRow<WingenhanceCsvData>("4,200901,6,1|3500;2|350,,,,,,,");
  auto rows = WingRows(*current, next);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, "生命");
  EXPECT_EQ(rows[0].right, "3500");
  rows = WingRows(*current, nullptr);
  EXPECT_EQ(rows[0].left, "3000");
  EXPECT_EQ(rows[0].right, "3000");
  EXPECT_EQ(rows[1].title, "攻击");
  EXPECT_EQ(rows[1].left, "300");
  EXPECT_EQ(rows[1].right, "300");
}

// A medal row spreads its effects over pairs of columns: 23,150 then 0,0 then 43,150 then 2,40.
// The 0,0 pair is an unused slot in the middle, so the later pairs move up and attribute 2 ends at
// index 2.
TEST_F(EquipUpgradeRowsTest, MedalRowsReadEachPairInTheFormOfItsAttribute) {
  const auto* current = testsupport::AddRow<MedalenhanceCsvData>("1,201101,1,23,150,0,0,43,150,2,40,,,,,");
  const auto* next = testsupport::AddRow<MedalenhanceCsvData>("2,201101,2,23,250,0,0,43,200,2,60,,,,,");
  const auto rows = MedalRows(*current, next);
  ASSERT_EQ(rows.size(), 3u) << "unused slots are left out";
  EXPECT_EQ(rows[0].title, "暴击抵抗");
  // The stored number counts hundredths of a percent, so 150 reads 1.5% and 250 reads 2.5%. The
  // same 150 under attribute 43 is shown as it stands.
  EXPECT_EQ(rows[0].left, "1.5%") << "23 is a percentage here";
  EXPECT_EQ(rows[0].right, "2.5%");
  EXPECT_EQ(rows[1].left, "150") << "43 is not";
  EXPECT_EQ(rows[1].right, "200");
  EXPECT_EQ(MedalRows(*current, nullptr)[2].right, "40") << "without a next row the right side repeats";
}

}  // namespace
