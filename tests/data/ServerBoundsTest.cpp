#include "data/ServerBounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{10, 10}, Case{11, 10}, Case{int64_t{kMax} * 4, 10}}) {
    EXPECT_EQ(ServerBounds::Kept(c.count, 10, "x", "test"), c.kept) << c.count;
  }
  for (const auto& [value, held] : {std::pair{kMin, kMin}, std::pair{9, 9}, std::pair{10, 10}, std::pair{kMax, 10}}) {
    EXPECT_EQ(ServerBounds::AtMost(value, 10, "x", "test"), held) << value;
  }
  const std::vector<int> list{1, 2, 3, 4, 5};
  const auto first = ServerBounds::First(list, 3, "x", "test");
  EXPECT_EQ(std::vector<int>(first.begin(), first.end()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ServerBounds::First(list, 9, "x", "test").size(), 5u);
}

TEST(ServerBoundsTest, WideValuesAreHeldAtWhatThirtyTwoBitsShow) {
  for (const auto& [value, held] : {std::pair{int64_t{kMax} + 1, kMax}, std::pair{int64_t{kMin} - 1, kMin},
                                    std::pair{int64_t{-7}, -7}, std::pair{std::numeric_limits<int64_t>::max(), kMax}}) {
    EXPECT_EQ(ServerBounds::Held32(value), held) << value;
  }
}

}  // namespace
