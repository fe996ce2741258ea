/*
 * These tests check how the UI canvas adapts to screen proportions. AdaptCanvas is first tested
 * alone on plain numbers; then two fixtures start a window manager on a tall and a wide screen and
 * step frames, to see the same results reach the manager, the canvas scaler and the mask bars. The
 * root adapts during a frame, so values read before StepFrames are still the reference ones.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/windows/GameCanvasScale.h"
#include "ui/WindowFixture.h"

namespace {

using ui_testing::ScreenSize;
using ui_testing::WindowTest;

// The expected decimals are rounded to three places, so derived values are compared within this
// margin.
constexpr float kTolerance = 0.001f;

TEST(AdaptCanvasTest, TallScreensKeepTheWidthAndVeryTallOnesGiveUpTheEdges) {
  const struct {
    float width, height;
    float reference, usable, topPosY, winWidth, bgWidth;
  } cases[] = {
      // Exactly 9:16: the height grows by a fraction of a unit.
      {1080, 1920, 1333.333f, 1333.333f, -0.333f, 749.625f, 749.625f},
      // More than twice as high as wide: 78 units off the top and the bottom.
      {1080, 2340, 1625, 1469, 67.5f, 913.606f, 825.899f},
      // Exactly twice as high: nothing taken off.
      {720, 1440, 1500, 1500, 83, 843.328f, 843.328f},
  };
  // For 1080x2340 the height is 750 * 2340 / 1080 = 1625, and 1625 - 2 * 78 = 1469 is usable.
  // TopPosY is half the usable height's excess over 1334: (1469 - 1334) / 2 = 67.5. Both widths
  // keep the 750:1334 ratio: 1625 * 750 / 1334 = 913.606 for winSize and 1469 * 750 / 1334 =
  // 825.899 for XBgSize.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::optional<CanvasAdaptation> result = AdaptCanvas(c.width, c.height);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->referenceResolution.x, 750);
    EXPECT_NEAR(result->referenceResolution.y, c.reference, kTolerance);
    EXPECT_NEAR(result->usableHeight, c.usable, kTolerance);
    EXPECT_NEAR(result->TopPosY, c.topPosY, kTolerance);
    EXPECT_NEAR(result->BottomPosY, -c.topPosY, kTolerance);
    EXPECT_NEAR(result->winSize.x, c.winWidth, kTolerance);
    EXPECT_NEAR(result->winSize.y, c.reference, kTolerance);
    EXPECT_NEAR(result->XBgSize.x, c.bgWidth, kTolerance);
    EXPECT_NEAR(result->XBgSize.y, c.usable, kTolerance);
    EXPECT_NEAR(result->bottomBarY, -44 - c.usable / 2, kTolerance);
    EXPECT_NEAR(result->topBarY, c.usable / 2 + 44, kTolerance);
  }
  // Both screens are wider than 9:16 for their height, so there is no adaptation and the result is
  // empty.
  EXPECT_FALSE(AdaptCanvas(1536, 2048));
  EXPECT_FALSE(AdaptCanvas(1334, 750));
}

class TallScreenTest : public WindowTest {
 protected:
  // The same size as the second case of the table above, so the expected numbers carry over.
  TallScreenTest() : WindowTest(ScreenSize{1080, 2340}) {}
};

TEST_F(TallScreenTest, TheRootAdaptsOnItsFirstFrameAndLaterWindowsUseTheUsableHeight) {
  AddWindow(WindowID::BagWindow);
  AddWindow(WindowID::ShopWindow);
  // Made before the first frame: the reference size.
  Window* early = Manager().OpenWindow(WindowID::BagWindow);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->GetGameObject().GetRectTransform()->SizeDelta(), (engine::Vector2{750, 1334}));

  // The adaptation runs in this step; the manager's sizes checked below depend on it.
  StepFrames();
  WindowManager& manager = Manager();
  EXPECT_NEAR(manager.winSize.x, 913.606f, kTolerance);
  EXPECT_EQ(manager.winSize.y, 1625);
  EXPECT_NEAR(manager.XBgSize.y, 1469, kTolerance);
  EXPECT_NEAR(manager.TopPosY, 67.5f, kTolerance);
  EXPECT_NEAR(manager.BottomPosY, -67.5f, kTolerance);
  auto* scaler = manager.UIRoot()->GetComponent<engine::ui::CanvasScaler>();
  EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{750, 1625}));
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0);
  auto* adaptation = manager.UIRoot()->GetComponent<GameCanvasScale>();
  ASSERT_NE(adaptation, nullptr);
  EXPECT_NEAR(adaptation->TopPosY, 67.5f, kTolerance);
  // The bars sit 44 units beyond the usable area: 1469 / 2 + 44 = 778.5, below and above the
  // centre.
  EXPECT_NEAR(engine::GameObject::Find("UIRoot/Mask/ImageB")->GetTransform().LocalPosition().y, -778.5f, kTolerance);
  EXPECT_NEAR(engine::GameObject::Find("UIRoot/Mask/ImageT")->GetTransform().LocalPosition().y, 778.5f, kTolerance);

  // Opened after the adaptation, this window takes the usable 1469 as its height, not the full
  // 1625.
  Window* late = Manager().OpenWindow(WindowID::ShopWindow);
  EXPECT_NEAR(late->GetGameObject().GetRectTransform()->SizeDelta().y, 1469, kTolerance);
}

class WideScreenTest : public WindowTest {
 protected:
  WideScreenTest() : WindowTest(ScreenSize{1536, 2048}) {}
};

TEST_F(WideScreenTest, AWideScreenMatchesTheHeightAndKeepsEverythingElse) {
  WindowManager& manager = Manager();
  // Taken before the first frame, so the last check can show that the step left the bar where it
  // was.
  const engine::Vector3 bottomBar = engine::GameObject::Find("UIRoot/Mask/ImageB")->GetTransform().LocalPosition();
  StepFrames();
  auto* scaler = manager.UIRoot()->GetComponent<engine::ui::CanvasScaler>();
  // Matching the height is the only change expected here; on the tall screen this value is 0.
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1);
  EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{750, 1334}));
  EXPECT_EQ(manager.winSize, (engine::Vector2{750, 1334}));
  EXPECT_EQ(manager.XBgSize, (engine::Vector2{750, 1334}));
  EXPECT_EQ(manager.TopPosY, 0);
  EXPECT_EQ(manager.BottomPosY, 0);
  EXPECT_EQ(engine::GameObject::Find("UIRoot/Mask/ImageB")->GetTransform().LocalPosition(), bottomBar);
}

}  // namespace
