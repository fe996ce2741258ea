#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "RoleCharge.h"

namespace e2e {
namespace {

// A role keeps a bounded number of orders it has not paid, the oldest
// going first, and every order it has paid, so that a replayed receipt
// still finds its order confirmed.
TEST(RoleChargeTest, UnpaidOrdersAreBoundedAndPaidOnesAreKept) {
  sandbox::RoleCharge charge;
  charge.Open("paid", {1, 1, 1, 1, true});
  const auto open = static_cast<int32_t>(sandbox::RoleCharge::kMostOpenOrders);
  for (int32_t number = 2; number <= open + 3; ++number) {
    charge.Open("order-" + std::to_string(number), {number, 1, 1, 1, false});
  }
  EXPECT_EQ(charge.orders.size(), sandbox::RoleCharge::kMostOpenOrders + 1);
  EXPECT_TRUE(charge.orders.at("paid").confirmed);
  EXPECT_FALSE(charge.orders.contains("order-2"));
  EXPECT_FALSE(charge.orders.contains("order-3"));
  EXPECT_TRUE(charge.orders.contains("order-4"));
  EXPECT_TRUE(charge.orders.contains("order-" + std::to_string(open + 3)));
}

}  // namespace
}  // namespace e2e
