/*
 * Checks a slider with two fills: one jumps to a new value at once, the other trails after it. The
 * fixture builds the slider from JSON and reads each fill's right anchor, which is the fraction of
 * the bar it covers. The tests set a value, step the fixture's clock and compare the fractions.
 */
#include <gtest/gtest.h>

#include "ui/widgets/DynamicSlider.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

class DynamicSliderTest : public WidgetTest {
 protected:
  void SetUp() override {
    // Both fills are named Fill, so the full path tells them apart. White's fill is laid out at
    // 0.5 while the value is 1, so reading 1 from it proves that the slider moved it.
    Build(R"({ "name": "Hp", "rect": { "sizeDelta": [400, 40] },
      "components": [ { "type": "DynamicSlider", "value": 1, "fillRect": "Fill Area/Fill" } ],
      "children": [
        { "name": "White", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, "children": [
          { "name": "Fill", "rect": { "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0] } } ] },
        { "name": "Fill Area", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, "children": [
          { "name": "Fill", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] } ] })");
  }
  DynamicSlider& Slider() { return At<DynamicSlider>("Hp"); }
  float RealFill() { return At("Hp/Fill Area/Fill").GetRectTransform()->AnchorMax().x; }
  float TrailingFill() { return At("Hp/White/Fill").GetRectTransform()->AnchorMax().x; }
};

TEST_F(DynamicSliderTest, TheTrailingFillStartsWhereTheRealFillIs) {
  EXPECT_EQ(Slider().SmoothFill.Get(), At("Hp/White/Fill").GetRectTransform());
  EXPECT_FLOAT_EQ(TrailingFill(), 1);
}

TEST_F(DynamicSliderTest, ADropMovesTheRealFillAtOnceAndTheTrailingFillOverTheSmoothTime) {
  Slider().SetValue(0.4f);
  EXPECT_FLOAT_EQ(RealFill(), 0.4f);
  EXPECT_FLOAT_EQ(TrailingFill(), 1);
  // The default follow is still running after 0.15 s and has landed after 0.35 s in total.
  input_->StepSeconds(0.15);
  EXPECT_GT(TrailingFill(), 0.4f);
  EXPECT_LT(TrailingFill(), 1);
  input_->StepSeconds(0.2);
  EXPECT_FLOAT_EQ(TrailingFill(), 0.4f);
  EXPECT_FLOAT_EQ(At("Hp/White/Fill").GetRectTransform()->AnchorMax().y, 1);
}

TEST_F(DynamicSliderTest, ANewValueRedirectsTheTrailingFillInsteadOfRacingTheOldFollow) {
  Slider().SetValue(0.4f);
  input_->StepSeconds(0.2);
  Slider().SetValue(0.8f);
  // By now 0.35 s have passed since the first value but 0.15 s since the second, so the fill is
  // still on its way to 0.8.
  input_->StepSeconds(0.15);
  EXPECT_GT(TrailingFill(), 0.4f) << "the first follow would have landed on 0.4 by now";
  input_->StepSeconds(0.2);
  EXPECT_FLOAT_EQ(TrailingFill(), 0.8f);
}

TEST_F(DynamicSliderTest, ALongerSmoothTimeTrailsLonger) {
  Slider().smoothTime(0.6f);
  Slider().SetValue(0.2f);
  // The default follow would be over after 0.35 s; one of 0.6 s ends within the 0.65 s total.
  input_->StepSeconds(0.35);
  EXPECT_GT(TrailingFill(), 0.2f);
  input_->StepSeconds(0.3);
  EXPECT_FLOAT_EQ(TrailingFill(), 0.2f);
}

}  // namespace
