/*
 * Feeds fixed numbers straight into the equipment development rules and compares the results, with
 * no window, stored piece or data table set up. Most tests walk a small table of cases and stream
 * the inputs into the failure message, so a broken row names itself. The rows sit on the edges
 * where a rule changes: a grade or level outside its table, a half that must be rounded, a product
 * too large for 32 bits. The window tests rely on the same numbers, so a changed formula here
 * shows up there as well.
 */
#include "features/equipment/EquipDevelopRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace EquipDevelopRules;

TEST(EquipDevelopRulesTest, StrengthenNeedsAreWholeNumbersAndTheCostTextColoursTheHeldAmount) {
  struct Case {
    int32_t base;
    int32_t level;
    int32_t need;
  };
  const Case cases[] = {
      {500, 40, 4001},      // floor(20000 / 5) + 1
      {1, 1, 1},            // floor(0.2) + 1
      {3, 7, 5},            // floor(4.2) + 1
      {1000, 0, 1},         // a level-0 piece still pays 1
      {2000000000, 50, 2147483647},  // held within 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(StrengthNeed(c.base, c.level), c.need) << c.base << " x " << c.level;

  // Holding exactly the needed amount counts as enough: 4001 of 4001 takes the first colour, 4000
  // of 4001 the second.
  EXPECT_EQ(CostText(4001, 4001), "<color=#4CFF51>4001</color>/4001");
  EXPECT_EQ(CostText(4000, 4001), "<color=#E93F48>4000</color>/4001");
  // Held short ("万", cut), needed full.
  EXPECT_EQ(CostText(123456, 12345), "<color=#4CFF51>12万</color>/1.2345万");
  // Plain writes the held amount digit by digit, so 123456 stays as it is where the default style
  // shortens it to 12万.
  EXPECT_EQ(CostText(123456, 1, HeldStyle::Plain), "<color=#4CFF51>123456</color>/1");
  EXPECT_EQ(CostText(0, 1, HeldStyle::Plain), "<color=#E93F48>0</color>/1");
}

TEST(EquipDevelopRulesTest, TheStrengthenedValueRoundsHalvesToEvenAndClampsTheLevel) {
  struct Case {
    int32_t recastVal;
    int32_t level;
    int32_t value;
  };
  // Level 1 multiplies by 1.1. The 16.5 row is the telling one: rounding halves up would give 17,
  // while half to even gives 16. The other two halves come out the same either way.
  const Case cases[] = {
      {1000, 0, 1000},
      {5, 1, 6},     // 5.5 -> 6
      {15, 1, 16},   // 16.5 -> 16
      {25, 1, 28},   // 27.5 -> 28
      {100, 18, 550},
      {100, 19, 550},  // past the table: the last factor
      {100, -3, 100},  // below it: the first
      {100, std::numeric_limits<int32_t>::max(), 550},  // the largest level a server sends
  };
  for (const Case& c : cases) EXPECT_EQ(StrengthValue(c.recastVal, c.level), c.value) << c.recastVal << "@" << c.level;
}

TEST(EquipDevelopRulesTest, RecastRangesAreCeilingsOfSinglePrecisionProducts) {
  struct Case {
    int32_t grade;
    int32_t base;
    int32_t deify;
    int32_t low;
    int32_t high;
  };
  // Each grade starts where the one before ends: factors 1 to 1.14, then 1.28, 1.42 and 1.64.
  // Deify adds deify / 250 on top, so 125 turns 1140 into 1710 and 250 doubles 1420 to 2840.
  // Because the result is a ceiling, a product a hair above a whole number gains a full point,
  // which is why the precision used matters.
  const Case cases[] = {
      {2, 1000, 0, 1140, 1280},
      {2, 1000, 125, 1710, 1920},
      {1, 400, 0, 400, 456},
      {4, 1000, 0, 1420, 1640},
      {3, 7, 0, 9, 10},      // 8.96 and 9.94, each up
      {4, 1000, 250, 2840, 3280},
      {9, 1000, 0, 1420, 1640},  // a grade past the table reads as the best
  };
  for (const Case& c : cases) {
    const Range range = RecastRange(c.grade, c.base, c.deify);
    EXPECT_EQ(range.low, c.low) << c.grade << "/" << c.base << "/" << c.deify;
    EXPECT_EQ(range.high, c.high) << c.grade << "/" << c.base << "/" << c.deify;
  }
  // Below grade 4 the value plays no part. At grade 4 a value under the upper bound needs a
  // confirmation, and one that reaches it has nothing left to gain.
  EXPECT_EQ(RecastPress(3, 1, 1640), RecastStep::Send);
  EXPECT_EQ(RecastPress(4, 1639, 1640), RecastStep::Confirm);
  EXPECT_EQ(RecastPress(4, 1640, 1640), RecastStep::AtBest);
}

TEST(EquipDevelopRulesTest, GradesAreNamedAndColouredWhiteThenBluePurpleOrange) {
  // Quality 2 is skipped, so grade 2 takes quality 3. Grades 0 and 7 fall back to the nearest end.
  const std::pair<int32_t, int32_t> colours[] = {{1, 1}, {2, 3}, {3, 4}, {4, 5}, {0, 1}, {7, 5}};
  for (const auto& [grade, quality] : colours) EXPECT_EQ(GradeColourQuality(grade), quality) << grade;
  EXPECT_EQ(GradeName(1), "普通");
  EXPECT_EQ(GradeName(2), "标准");
  EXPECT_EQ(GradeName(4), "极品");
  EXPECT_EQ(GradeName(5), "极品");
}

TEST(EquipDevelopRulesTest, EnchantAndRefinePrices) {
  struct Case {
    int32_t quality;
    int32_t level;
    int32_t coin;
    int32_t gold;
    int32_t magic;
    int32_t refine;
  };
  // The rows fit 6, 40 and 2 times quality times level squared for coin, magic and refine: 6 * 4 *
  // 400 = 9600. Gold fits quality times the started tens of levels, plus 2: level 21 starts a
  // third ten, so 4 * 3 + 2 = 14.
  const Case cases[] = {
      {4, 20, 9600, 10, 64000, 3200},
      {4, 21, 10584, 14, 70560, 3528},
      {4, 0, 0, 2, 0, 0},
      {6, 10, 3600, 8, 24000, 1200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnchantCoinPrice(c.quality, c.level), c.coin) << c.quality << "/" << c.level;
    EXPECT_EQ(EnchantGoldPrice(c.quality, c.level), c.gold) << c.quality << "/" << c.level;
    EXPECT_EQ(MagicEnchantCoinPrice(c.quality, c.level), c.magic) << c.quality << "/" << c.level;
    EXPECT_EQ(RefineCoinPrice(c.quality, c.level), c.refine) << c.quality << "/" << c.level;
  }
  EXPECT_EQ(EnchantCoinPrice(6, 100000), 2147483647) << "held within 32 bits";
  // 0 does not ask although it lies below 1 and 2, so a plain "at most 2" test would be wrong.
  EXPECT_TRUE(EnchantAsksFirst(1));
  EXPECT_TRUE(EnchantAsksFirst(2));
  EXPECT_FALSE(EnchantAsksFirst(3));
  EXPECT_FALSE(EnchantAsksFirst(0));
}

TEST(EquipDevelopRulesTest, EnchantGradeImagesAndValues) {
  struct Case {
    int32_t grade;
    std::size_t count;
    std::string sprite;
  };
  // Grades 1 to 3 share one sprite and differ in how often it is drawn, 4 minus the grade. From
  // grade 3 on there is one image, and the sprite changes instead.
  const Case cases[] = {
      {0, 0, ""},
      {1, 3, "ui_main_GridSSS06"},
      {2, 2, "ui_main_GridSSS06"},
      {3, 1, "ui_main_GridSSS06"},
      {5, 1, "ui_main_GridSSS08"},
      {7, 1, "ui_main_GridSSS10"},
      {9, 1, "ui_main_GridSSS10"},  // past the sprites: the last
  };
  for (const Case& c : cases) {
    const GradeImages images = EnchantGradeImages(c.grade);
    EXPECT_EQ(images.count, c.count) << c.grade;
    EXPECT_EQ(images.sprite, c.sprite) << c.grade;
  }
  // The enchant page's own percentages: 43 and 44 are plain here.
  EXPECT_EQ(EnchantValueText(22, 350), "3.5%");
  EXPECT_EQ(EnchantValueText(23, 350), "350");
  EXPECT_EQ(EnchantValueText(41, 1250), "12.5%");
  EXPECT_EQ(EnchantValueText(43, 350), "350");
  EXPECT_EQ(EnchantValueText(44, 350), "350");
}

TEST(EquipDevelopRulesTest, RefineSizeGrowsAboveFourLinesAndListsAreCut) {
  struct Case {
    std::size_t lines;
    float panel;
    float grid;
  };
  // The fifth line adds 40 and each later one 45, to panel and grid alike: 12 lines give 40 + 7 *
  // 45 = 355, so 620 becomes 975.
  const Case cases[] = {{0, 620, 180}, {4, 620, 180}, {5, 660, 220}, {6, 705, 265}, {12, 975, 535}};
  for (const Case& c : cases) {
    const RefineSize size = RefineLayout(c.lines);
    EXPECT_FLOAT_EQ(size.panelWidth, 550) << c.lines;
    EXPECT_FLOAT_EQ(size.panelHeight, c.panel) << c.lines;
    EXPECT_FLOAT_EQ(size.gridWidth, 300) << c.lines;
    EXPECT_FLOAT_EQ(size.gridHeight, c.grid) << c.lines;
  }
  EXPECT_EQ(LinesShown(3, 12, "test"), 3U);
  EXPECT_EQ(LinesShown(14, 12, "test"), 12U);
}

TEST(EquipDevelopRulesTest, TheHiddenModeRepeatsBetweenMultiplesOfFiveAndWorseThanGradeThree) {
  for (const int32_t level : {1, 4, 6, 7, 17}) EXPECT_TRUE(StrengthRepeats(level)) << level;
  // 18 is no multiple of five but is the last strengthen level, so repeating stops there too.
  for (const int32_t level : {0, 5, 10, 15, 18}) EXPECT_FALSE(StrengthRepeats(level)) << level;
  EXPECT_TRUE(EnchantRepeats(1, 4));
  EXPECT_TRUE(EnchantRepeats(1, 7));
  EXPECT_FALSE(EnchantRepeats(1, 3));
  EXPECT_FALSE(EnchantRepeats(5, 7)) << "deify pieces are not repeated";
  EXPECT_FALSE(EnchantRepeats(2, 7));
}

}  // namespace
