#include <gtest/gtest.h>

#include "BuildSampleWorld.h"

namespace e2e {
namespace {

// The sample VIP rows need 0, 100, 400 and 900 experience each: a level is
// reached when the experience equals the sum of the rows up to it.
TEST(ChargeCatalogTest, AVipLevelIsReachedAtTheSumOfItsRowsAndNotBefore) {
  const sandbox::SampleWorld world = BuildSampleWorld();
  struct Case {
    int64_t exp;
    int32_t level;
  };
  for (const Case& c : {Case {0, 0}, Case {99, 0}, Case {100, 1}, Case {499, 1}, Case {500, 2}, Case {1399, 2},
                        Case {1400, 3}}) {
    EXPECT_EQ(world.charge.VipLevelFor(c.exp), c.level) << c.exp;
  }
}

}  // namespace
}  // namespace e2e
