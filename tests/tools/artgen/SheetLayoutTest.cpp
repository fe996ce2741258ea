/*
 * These tests check how pictures are laid out on sheets and how item names are cut to a few
 * characters. The layout test feeds picture sizes to LayOut and compares the places pair by pair
 * through Overlap; the name test runs ShortName over a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Painter.h"
#include "SheetWriter.h"

namespace artgen {
namespace {

// The comparisons are strict, so pictures exactly kGap apart pass and anything closer counts as
// overlapping. Pictures on different sheets never overlap.
bool Overlap(const SheetLayout::Place& a, std::pair<int, int> sizeA, const SheetLayout::Place& b,
             std::pair<int, int> sizeB) {
  if (a.sheet != b.sheet) return false;
  return a.x < b.x + sizeB.first + SheetLayout::kGap && b.x < a.x + sizeA.first + SheetLayout::kGap &&
         a.y < b.y + sizeB.second + SheetLayout::kGap && b.y < a.y + sizeA.second + SheetLayout::kGap;
}

// Pictures are laid apart, inside their sheet, and a full sheet starts the
// next: 600 icons of 96 do not fit one sheet of 2048.
TEST(SheetLayout, PicturesLieApartInsideTheirSheetsAndFillMoreThanOne) {
  std::vector<std::pair<int, int>> sizes(600, {96, 96});
  // The 2048 square fills a sheet alone, so the rest must share the other two of the three sheets
  // expected below.
  sizes.insert(sizes.end(), {{200, 160}, {48, 48}, {420, 120}, {2048, 2048}});
  const auto layout = LayOut(sizes);
  ASSERT_TRUE(layout) << layout.Error();
  const auto& places = layout.Value().places;
  ASSERT_EQ(places.size(), sizes.size());
  EXPECT_EQ(layout.Value().sheets.size(), 3u);
  for (size_t i = 0; i < places.size(); ++i) {
    // A place names its picture by index into sizes, so the check does not depend on the order of
    // places.
    const auto size = sizes[places[i].picture];
    const auto [width, height] = layout.Value().sheets[static_cast<size_t>(places[i].sheet)];
    EXPECT_LE(places[i].x + size.first, width) << i;
    EXPECT_LE(places[i].y + size.second, height) << i;
    for (size_t j = i + 1; j < places.size(); ++j) {
      EXPECT_FALSE(Overlap(places[i], size, places[j], sizes[places[j].picture])) << i << " and " << j;
    }
  }
}

// One unfit picture refuses the whole call, even beside a good one: 2049 is one over the limit,
// and a zero width is refused too.
TEST(SheetLayout, APictureLargerThanASheetIsRefused) {
  EXPECT_FALSE(LayOut({{96, 96}, {2049, 10}}));
  EXPECT_FALSE(LayOut({{0, 10}}));
}

struct NameCase {
  const char* name;
  size_t count;
  const char* shown;
};

class ShortNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShortNames, ShowTheFirstCharactersAfterAGrade) {
  EXPECT_EQ(ShortName(GetParam().name, GetParam().count), GetParam().shown);
}

// The count is in characters, not bytes. A leading grade is dropped only if something follows it:
// "三阶加速符" gives "加速", but "十阶" alone stays.
INSTANTIATE_TEST_SUITE_P(Table, ShortNames,
                         ::testing::Values(NameCase{"强化石", 2, "强化"}, NameCase{"金币", 4, "金币"},
                                           NameCase{"三阶加速符", 2, "加速"}, NameCase{"高级生命宝石", 2, "生命"},
                                           NameCase{"高级", 2, "高级"}, NameCase{"十阶", 2, "十阶"},
                                           NameCase{"VIP经验", 2, "VI"}, NameCase{"", 2, ""}));

}  // namespace
}  // namespace artgen
