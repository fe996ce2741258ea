/*
 * Checks how lookups in the fixed colour and item-type tables treat numbers outside their range:
 * the nearest entry is returned and a warning is logged once for each table and number. The
 * fixture switches logging on for the warnings and off again afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "app/Debuger.h"
#include "data/GlobalData.h"
#include "engine/Log.h"

namespace {

class FixedTableLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { Debuger::EnableLog = true; }
  void TearDown() override { Debuger::EnableLog = false; }
};

TEST_F(FixedTableLookupTest, NumbersOutsideATableTakeItsNearestEntry) {
  struct Case {
    int32_t number;
    size_t colour;
    std::string_view type;
  };
  // A colour's index is the number less one, held to 0 through 5: 7 gives 5 and -3 gives 0. The
  // two INT32 limits catch arithmetic that overflows before the range is applied.
  const Case cases[] = {
      {1, 0, "货币"}, {2, 1, "消耗品"}, {4, 3, "寻宝图"}, {6, 5, "寻宝图"},
      // A pet evolved past the last quality, an item of an unlisted type.
      {7, 5, "寻宝图"}, {5, 4, "寻宝图"}, {0, 0, "货币"}, {-3, 0, "货币"}, {INT32_MIN, 0, "货币"}, {INT32_MAX, 5, "寻宝图"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(GlobalData::QualityColorOf(c.number), GlobalData::QualityColor[c.colour]);
    EXPECT_EQ(GlobalData::ItemTypeStrOf(c.number), c.type);
  }
}

TEST_F(FixedTableLookupTest, EachTableAndNumberOutOfRangeIsLoggedOnce) {
  engine::LogCapture log;
  // A number no other test uses, so the once-per-run record is fresh.
  for (int i = 0; i < 3; ++i) static_cast<void>(GlobalData::QualityColorOf(77));
  static_cast<void>(GlobalData::ItemTypeStrOf(77));
  static_cast<void>(GlobalData::QualityColorOf(3));
  // Three colour lookups and one type lookup of 77 make two warnings, one for each table; 3 is in
  // range and adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GlobalData.QualityColor has no entry 77; entry 6 is used"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GlobalData.ItemTypeStr has no entry 77; entry 4 is used"));
}

}  // namespace
