/*
 * Checks the easing curves against a table of hand-worked points, including input out of range,
 * and then checks that the curves meet 0 and 1 exactly at their ends.
 */
#include "engine/ui/Easing.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::ui {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseCases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCases, Evaluates) {
  EXPECT_FLOAT_EQ(Evaluate(GetParam().ease, GetParam().t), GetParam().expected);
}

// OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19. InOutQuad joins two halves: 2 * 0.25 * 0.25 = 0.125 on
// the way in, and its mirror image 1 - 0.125 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(Table, EaseCases,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.1f, 0.19f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                                           // Out of range and NaN stay on the ends.
                                           EaseCase{Ease::OutQuad, -1, 0}, EaseCase{Ease::OutQuad, 2, 1},
                                           EaseCase{Ease::InQuad, std::nanf(""), 0}));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
    // Compared exactly, without a float tolerance, so that an eased value starts and lands on its
    // end points with no remainder.
    EXPECT_EQ(Evaluate(ease, 0), 0);
    EXPECT_EQ(Evaluate(ease, 1), 1);
  }
}

}  // namespace
}  // namespace engine::ui
