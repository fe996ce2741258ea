#include "screens/main/DailyRoutineRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/ServerBounds.h"

namespace {

// The routine's catch loop runs the count from the server: it never runs
// more catches than a player may hold pets.
TEST(DailyRoutineRulesTest, CatchesFollowTheRecordUpToThePetCap) {
  struct Case {
    int32_t left;
    int32_t catches;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{ServerBounds::kPets, ServerBounds::kPets},
                        Case{std::numeric_limits<int32_t>::max(), ServerBounds::kPets}, Case{-2, -2}}) {
    EXPECT_EQ(DailyRoutineRules::Catches(&c.left), c.catches) << c.left;
  }
  EXPECT_EQ(DailyRoutineRules::Catches(nullptr), DailyRoutineRules::kCatchesWithoutRecord);
}

}  // namespace
