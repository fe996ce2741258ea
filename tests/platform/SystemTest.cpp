#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/DeviceClock.h"
#include "platform/SecureRandom.h"
#include "platform/SystemInfo.h"

namespace platform {
namespace {

TEST(SecureRandomTest, IntegersStayInsideTheRangeAndCoverIt) {
  std::set<std::int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    auto draw = SecureRandomInt(0, 62);
    ASSERT_TRUE(draw);
    ASSERT_GE(draw.Value(), 0);
    ASSERT_LT(draw.Value(), 62);
    seen.insert(draw.Value());
  }
  EXPECT_EQ(seen.size(), 62u);  // missing one in 2000 draws happens with p < 1e-12
  EXPECT_EQ(SecureRandomInt(-5, -4).Value(), -5);
  EXPECT_TRUE(SecureRandomInt(INT64_MIN, INT64_MAX));
  EXPECT_FALSE(SecureRandomInt(3, 3));
  EXPECT_FALSE(SecureRandomInt(4, 3));
}

TEST(SecureRandomTest, BytesDifferBetweenDraws) {
  std::array<std::uint8_t, 32> first {};
  std::array<std::uint8_t, 32> second {};
  ASSERT_TRUE(SecureRandomBytes(first));
  ASSERT_TRUE(SecureRandomBytes(second));
  EXPECT_NE(first, second);
}

TEST(SystemInfoTest, ProcessorCountIsPositive) { EXPECT_GE(ProcessorCount(), 1); }

TEST(DeviceClockTest, SystemClockReadsTheZoneOfTheMoment) {
  // A POSIX zone rule, so the test needs no time-zone database.
  ::setenv("TZ", "CST-8", 1);
  SystemDeviceClock clock;
  EXPECT_EQ(clock.UtcOffsetSeconds(0), 8 * 3600);
  // 2022-04-05 00:00 UTC, a date well after 2000.
  EXPECT_GT(clock.NowUnixMilliseconds(), 1649116800000LL);
}

}  // namespace
}  // namespace platform
