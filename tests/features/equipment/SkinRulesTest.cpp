/*
 * Checks the plain rules behind the skin list: which picture and buffs a skin shows with and
 * without the deify level, where the list stands for a worn row, and which part of a resource path
 * names the model. No window is opened; inputs are table text, indexes and strings.
 */
#include "features/equipment/SkinRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CsvCells.h"
#include "data/tables/SkinCsvData.h"
#include "ui/widgets/SkinModel.h"

namespace {

TEST(SkinRulesTest, TheDeifyLevelPicksPictureAndBuffsCutToThree) {
  // The plain buff cell holds four ids and 167 is dropped.
  const SkinCsvData row(CsvCells::Split("9,400009,2,测,zl/ce,skin_ce,161;162;163;167,,0;0,164,zl/ce_deify,"));
  const SkinRules::Face plain = SkinRules::FaceOf(row, false);
  EXPECT_EQ(plain.picture, "Art/Handbook/zl/ce");
  EXPECT_EQ(std::vector<int32_t>(plain.buffs.begin(), plain.buffs.end()), (std::vector<int32_t>{161, 162, 163}));
  const SkinRules::Face deified = SkinRules::FaceOf(row, true);
  EXPECT_EQ(deified.picture, "Art/Handbook/zl/ce_deify");
  EXPECT_EQ(std::vector<int32_t>(deified.buffs.begin(), deified.buffs.end()), (std::vector<int32_t>{164}));
}

TEST(SkinRulesTest, TheListStandsSoThatTheWornRowIsInView) {
  EXPECT_EQ(SkinRules::ListX(0), 0);
  // From index 1 on the values fit 185 - 355 * index, so index 2 gives 185 - 710 = -525. Index 0
  // would give 185 but stays at 0.
  EXPECT_EQ(SkinRules::ListX(1), -170);
  EXPECT_EQ(SkinRules::ListX(2), -525);
}

TEST(SkinRulesTest, TheModelIsTheSecondPartOfTheResource) {
  struct Case {
    const char* resource;
    std::optional<std::string> model;
  };
  const Case cases[] = {
      {"zl/chaotian", "chaotian"}, {"zl/chaotian_deify", "chaotian_deify"}, {"zl/a/b", "a"},
      {"chaotian", std::nullopt},  {"zl/", std::nullopt},                   {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SkinModel::ModelName(c.resource), c.model) << c.resource;
}

}  // namespace
