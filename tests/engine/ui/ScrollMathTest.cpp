/*
 * Checks the scrolling arithmetic without a scroll view: rubber band, edge offsets, damping,
 * inertia, drag speed, wheel input, content bounds and scrollbar size. The functions keep no state
 * of their own, so position and velocity come back as results and the tests that run over many
 * frames feed them into the next call. Bounds are written as centre and size, with y growing
 * upward. Expected numbers are worked out for a view of 500 by 500 and mostly for steps of a
 * thirtieth of a second.
 */
#include "engine/ui/ScrollMath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Centred on the origin, so its edges lie at -250 and 250 on both axes.
const Bounds2 kView{{0, 0}, {500, 500}};

// The shown part grows more slowly than the pull: 100 shows about half of itself, 500 only about a
// third. A negative pull mirrors the positive one, and a view of no size shows nothing.
TEST(ScrollMath, RubberBandShowsAShrinkingShareOfThePull) {
  struct Case {
    float pull, view, shown;
  };
  for (const Case& c : {Case{500, 500, 177.419f}, Case{100, 500, 49.5495f}, Case{-100, 500, -49.5495f},
                        Case{0, 500, 0}, Case{100, 0, 0}}) {
    EXPECT_NEAR(RubberDelta(c.pull, c.view), c.shown, 1e-3f) << c.pull << " over " << c.view;
  }
  EXPECT_NEAR(RubberDelta(500, 500) / 500, 0.355f, 1e-3f);
}

TEST(ScrollMath, EdgeOffsetBringsContentBackOverTheView) {
  // Content 1000 high whose top meets the view's top.
  const Bounds2 tall{{0, -250}, {500, 1000}};
  struct Case {
    Vector2 delta;
    MovementType movement;
    bool horizontal, vertical;
    Vector2 offset;
  };
  for (const Case& c : {
           Case{{0, 0}, MovementType::Elastic, true, true, {0, 0}},
           Case{{0, -100}, MovementType::Elastic, true, true, {0, 100}},     // top pulled below the view's top
           Case{{0, 600}, MovementType::Clamped, true, true, {0, -100}},     // bottom pushed above the view's bottom
           Case{{0, -100}, MovementType::Unrestricted, true, true, {0, 0}},  // no edges at all
           Case{{0, -100}, MovementType::Elastic, true, false, {0, 0}},      // the axis does not scroll
           Case{{30, 0}, MovementType::Elastic, true, true, {-30, 0}},       // left edge right of the view's
           Case{{-30, 0}, MovementType::Elastic, true, true, {30, 0}},
       }) {
    // The delta is applied to the content first, and the result is the move that brings it back.
    // The content spans -750 to 250 in height, so a delta of 600 lifts its bottom to -150, which
    // is 100 above the view's bottom at -250, hence -100.
    const Vector2 offset = EdgeOffset(kView, tall, c.horizontal, c.vertical, c.movement, c.delta);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-4f) << c.delta.x << "," << c.delta.y;
    EXPECT_NEAR(offset.y, c.offset.y, 1e-4f) << c.delta.x << "," << c.delta.y;
  }
  // The last argument is a tolerance: the gap of 0.0005 is below 0.001 and counts as none.
  EXPECT_EQ(EdgeOffset(kView, tall, true, true, MovementType::Elastic, {0, -0.0005f}, 0.001f), (Vector2{0, 0}));
}

TEST(ScrollMath, SmoothDampStepsTowardTheTargetWithoutOvershoot) {
  // The arguments are current value, target, velocity, smoothing time, speed cap and time step.
  // INFINITY leaves the speed uncapped.
  const DampResult first = SmoothDamp(0, 100, 0, 0.1f, INFINITY, 1.0f / 30);
  EXPECT_NEAR(first.value, 14.508f, 1e-2f);
  EXPECT_NEAR(first.velocity, 683.9f, 0.5f);

  float value = 0;
  float velocity = 0;
  float highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // The velocity has to go back in with the value; starting each step from zero velocity would
    // give a different curve.
    const DampResult step = SmoothDamp(value, 100, velocity, 0.1f, INFINITY, 1.0f / 30);
    value = step.value;
    velocity = step.velocity;
    highest = std::max(highest, value);
  }
  EXPECT_NEAR(value, 100, 0.01f);
  // No tolerance here: even a slight pass beyond the target on the way fails, which the final
  // value alone would not reveal.
  EXPECT_LE(highest, 100);

  // A step of no time hands back value and velocity as they came in.
  const DampResult still = SmoothDamp(5, 100, 7, 0.1f, INFINITY, 0);
  EXPECT_EQ(still.value, 5);
  EXPECT_EQ(still.velocity, 7);
}

TEST(ScrollMath, InertiaDecaysByTheRatePerSecondAndStopsBelowOneUnit) {
  const FreeMovement settings;  // Elastic, inertia, 0.135
  float position = 0;
  float velocity = 1000;
  for (int frame = 0; frame < 30; ++frame) {
    const AxisState step = FreeMovementStep(settings, position, 0, velocity, 1.0f / 30);
    position = step.position;
    velocity = step.velocity;
  }
  // Thirty steps of 1/30 make one second, which leaves the share 0.135 of 1000. The decay follows
  // elapsed time, so the frame rate does not change this figure.
  EXPECT_NEAR(velocity, 135, 0.05f);
  EXPECT_GT(position, 0);

  // One second cuts 1.2 to about 0.16, below one unit, so the velocity becomes zero before it can
  // move the position.
  const AxisState slow = FreeMovementStep(settings, 10, 0, 1.2f, 1);
  EXPECT_EQ(slow.velocity, 0);
  EXPECT_EQ(slow.position, 10);

  FreeMovement noInertia = settings;
  noInertia.inertia = false;
  // With inertia off and no offset to spring back from, even a speed of 500 is dropped within one
  // step and moves nothing.
  const AxisState stopped = FreeMovementStep(noInertia, 10, 0, 500, 0.1f);
  EXPECT_EQ(stopped.velocity, 0);
  EXPECT_EQ(stopped.position, 10);
}

TEST(ScrollMath, ElasticOffsetSpringsInsteadOfCoasting) {
  const FreeMovement settings;
  const AxisState step = FreeMovementStep(settings, 0, 100, 0, 1.0f / 30);
  // The same first step as SmoothDamp from 0 to 100 with time 0.1, so the spring's target is the
  // position plus the offset.
  EXPECT_NEAR(step.position, 14.508f, 1e-2f);
  // A spring that is nearly at rest stops rather than creeping.
  const AxisState creeping = FreeMovementStep(settings, 0, 0.001f, 0, 1.0f / 30);
  // Scaled down from 683.9 for an offset of 100, an offset of 0.001 gives a speed of only about
  // 0.007.
  EXPECT_EQ(creeping.velocity, 0);
  FreeMovement keepSlow = settings;
  keepSlow.stopSlowSpring = false;
  EXPECT_NE(FreeMovementStep(keepSlow, 0, 0.001f, 0, 1.0f / 30).velocity, 0);
}

TEST(ScrollMath, DragVelocityFollowsTheMeasuredSpeed) {
  const Vector2 v = DragVelocity({0, 0}, {10, 0}, 1.0f / 30);
  // The measured speed is 10 / (1/30) = 300, and the result moves a third of the way to it from 0.
  EXPECT_NEAR(v.x, 100, 1e-3f);
  EXPECT_NEAR(DragVelocity({0, 0}, {0, 60}, 0.2f).y, 300, 1e-3f);  // a long frame takes the measure whole
  // No time has passed, so no speed can be measured and the old velocity stays.
  EXPECT_EQ(DragVelocity({4, 5}, {1, 1}, 0), (Vector2{4, 5}));
}

TEST(ScrollMath, WheelDeltaTurnsAndFoldsOntoTheScrollingAxis) {
  struct Case {
    Vector2 wheel;
    bool horizontal, vertical;
    Vector2 delta;
  };
  // Vertical wheel movement changes sign and horizontal does not. When one axis scrolls, the
  // larger of the two movements is used for it: {3, 1} on a vertical view gives 3, not -1.
  for (const Case& c : {Case{{0, 1}, true, true, {0, -1}}, Case{{0, 1}, true, false, {-1, 0}},
                        Case{{0, 1}, false, true, {0, -1}}, Case{{3, 1}, false, true, {0, 3}},
                        Case{{3, 1}, true, false, {3, 0}}, Case{{1, 1}, true, true, {1, -1}}}) {
    EXPECT_EQ(WheelDelta(c.wheel, c.horizontal, c.vertical), c.delta) << c.wheel.x << "," << c.wheel.y;
  }
}

TEST(ScrollMath, NarrowContentFillsTheViewFromItsPivot) {
  // 200 wide, pivot at its left edge.
  auto adjusted = [](float left) {
    return AdjustContentBounds(kView, Bounds2{{left + 100, 0}, {200, 500}}, {0, 0.5f});
  };
  // The missing 300 of width is all added on the right, because the pivot is at the left edge.
  EXPECT_EQ(adjusted(-250), (Bounds2{{0, 0}, {500, 500}}));
  EXPECT_EQ(NormalizedPosition(kView, adjusted(-250), 0), 0);
  EXPECT_EQ(NormalizedPosition(kView, adjusted(-200), 0), 0);
  // Content as wide as the view has no range to divide by, so the position is just 0 or 1: it is 1
  // once the left edge lies beyond the view's, here -260 against -250.
  EXPECT_EQ(NormalizedPosition(kView, adjusted(-260), 0), 1);
  // Larger content is left alone.
  const Bounds2 wide{{100, 0}, {800, 500}};
  EXPECT_EQ(AdjustContentBounds(kView, wide, {0, 0}), wide);
}

TEST(ScrollMath, NormalizedPositionRunsFromBottomToTop) {
  struct Case {
    float contentMin;
    float normalized;
  };
  for (const Case& c : {Case{-750, 1}, Case{-250, 0}, Case{-500, 0.5f}}) {
    // Content 1000 high hides 500. With its bottom at -750, it reaches 500 below the view, which
    // is 500 / 500 = 1 and means the top is showing.
    const Bounds2 content = Bounds2::FromMinMax({-250, c.contentMin}, {250, c.contentMin + 1000});
    EXPECT_FLOAT_EQ(NormalizedPosition(kView, content, 1), c.normalized) << c.contentMin;
  }
  const Bounds2 content = Bounds2::FromMinMax({-250, -500}, {250, 500});
  // Position 0 puts the content's bottom at -250, so from -500 it moves up by 250; position 1
  // needs -750, a move of -250.
  EXPECT_FLOAT_EQ(NormalizedPositionShift(kView, content, 1, 0), 250);
  EXPECT_FLOAT_EQ(NormalizedPositionShift(kView, content, 1, 1), -250);
}

TEST(ScrollMath, ScrollbarSizeAndNeed) {
  EXPECT_FLOAT_EQ(ScrollbarSize(500, 0, 1000), 0.5f);
  // Being pulled 100 past an edge shrinks the bar: (500 - 100) / 1000 = 0.4.
  EXPECT_FLOAT_EQ(ScrollbarSize(500, -100, 1000), 0.4f);
  EXPECT_FLOAT_EQ(ScrollbarSize(500, 0, 200), 1);
  // Content of no size gives a full bar instead of a division by zero.
  EXPECT_FLOAT_EQ(ScrollbarSize(500, 0, 0), 1);
  // An excess of 0.01 over the view is tolerated, so rounding in the sizes does not turn scrolling
  // on.
  EXPECT_FALSE(ScrollingNeeded(1, 1.01f));
  EXPECT_TRUE(ScrollingNeeded(1, 1.02f));
  EXPECT_FALSE(ScrollingNeeded(500, 500));
}

}  // namespace
}  // namespace engine::ui
