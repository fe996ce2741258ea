/*
 * Checks how ServerBounds brings oversized counts, lists, texts and 64-bit numbers down to a limit
 * given by the caller or to the int32_t range. The limits are inclusive, and input within them
 * comes back unchanged.
 */
#include "data/ServerBounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>


namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(ServerBoundsTest, CountsAndListsAreKeptUpToTheLimit) {
  struct Case {
    int64_t count;
    int32_t kept;
  };
  // Kept clamps at both ends: -5 gives 0 and 11 gives 10. The last count is 8589934588, whose low
  // 32 bits read as -4, so narrowing before comparing would give 0 instead of 10.
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{10, 10}, Case{11, 10}, Case{int64_t{kMax} * 4, 10}}) {
    EXPECT_EQ(ServerBounds::Kept(c.count, 10, "x", "test"), c.kept) << c.count;
  }
  // AtMost has no lower bound, so kMin passes through.
  for (const auto& [value, held] : {std::pair{kMin, kMin}, std::pair{9, 9}, std::pair{10, 10}, std::pair{kMax, 10}}) {
    EXPECT_EQ(ServerBounds::AtMost(value, 10, "x", "test"), held) << value;
  }
  const std::vector<int> list{1, 2, 3, 4, 5};
  const auto first = ServerBounds::First(list, 3, "x", "test");
  EXPECT_EQ(std::vector<int>(first.begin(), first.end()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ServerBounds::First(list, 9, "x", "test").size(), 5u);
}

// Texts are cut between characters, never inside one.
TEST(ServerBoundsTest, TextsKeepTheirFirstCharactersUpToTheLimit) {
  struct Case {
    std::string text;
    int32_t limit;
    std::string kept;
  };
  // The bytes E4 B8 start a three-byte UTF-8 sequence that is never finished. Each counts as one
  // character, so limit 3 is used up before 晨.
  for (const Case& c : {Case{"abc", 5, "abc"}, Case{"abcdef", 3, "abc"}, Case{"晨光勇者", 2, "晨光"},
                        Case{"晨光", 2, "晨光"}, Case{"a\xE4\xB8晨", 3, "a\xE4\xB8"}, Case{"晨", 0, ""},
                        Case{"晨", -4, ""}}) {
    EXPECT_EQ(ServerBounds::FirstCharacters(c.text, c.limit, "x", "test"), c.kept) << c.text << " to " << c.limit;
  }
}

TEST(ServerBoundsTest, WideValuesAreHeldAtWhatThirtyTwoBitsShow) {
  for (const auto& [value, held] : {std::pair{int64_t{kMax} + 1, kMax}, std::pair{int64_t{kMin} - 1, kMin},
                                    std::pair{int64_t{-7}, -7}, std::pair{std::numeric_limits<int64_t>::max(), kMax}}) {
    EXPECT_EQ(ServerBounds::Held32(value), held) << value;
  }
}

}  // namespace
