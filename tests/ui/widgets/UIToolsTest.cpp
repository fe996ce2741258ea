/*
 * Tests the static helpers of UITools: greying images and buttons and undoing it, bringing a
 * parent to a given number of children, and searching up the hierarchy for a component. Each test
 * builds a small tree, calls the helper on it and reads back render state, material, colour or
 * child count. The button tests share kToolButton, whose children must be called "Image" and
 * "Text" for the accessors of the fixture to find them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UITools.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

constexpr engine::Color kWhite{1, 1, 1, 1};

// A button with an image and a label (with an outline) below it, the
// children "Image" and "Text" that the child greying works on.
constexpr const char* kToolButton = R"({ "name": "Btn", "rect": { "sizeDelta": [200, 80] },
  "components": [ { "type": "Button" } ], "children": [
    { "name": "Image", "rect": { "sizeDelta": [200, 80] }, "components": [ { "type": "Image" } ] },
    { "name": "Text", "rect": { "sizeDelta": [200, 80] },
      "components": [ { "type": "Text", "text": "OK", "color": [1, 0.5, 0, 1], "raycastTarget": false },
                      { "type": "Outline", "effectColor": [0, 0, 0, 1] } ] } ] })";

class UIToolsTest : public WidgetTest {
 protected:
  engine::ui::Image& ButtonImage() { return At<engine::ui::Image>("Btn/Image"); }
  engine::ui::Text& ButtonText() { return At<engine::ui::Text>("Btn/Text"); }
};

TEST_F(UIToolsTest, GreyingAnImageAndUndoingItLeavesItWhiteWithItsDefaultMaterial) {
  Build(R"({ "name": "Pics", "rect": {}, "children": [
    { "name": "Icon", "rect": {}, "components": [ { "type": "Image", "color": [1, 0, 0, 1] } ] },
    { "name": "Text", "rect": {}, "components": [ { "type": "Image" } ] } ] })");
  auto& icon = At<engine::ui::Image>("Pics/Icon");
  // Named Text but carrying an Image: the tint goes by the name of the node and not by its
  // component.
  auto& textImage = At<engine::ui::Image>("Pics/Text");

  UITools::SetImageGrey(&icon);
  UITools::SetImageGrey(&textImage);
  EXPECT_EQ(icon.GetRenderState(), engine::RenderState::Grey);
  EXPECT_EQ(icon.GetColor(), (engine::Color{1, 0, 0, 1})) << "only a node named Text is tinted";
  EXPECT_EQ(textImage.GetColor(), UITools::kGreyTextImage);

  UITools::RemoveImageGrey(&icon);
  UITools::RemoveImageGrey(&textImage);
  for (const engine::ui::Image* image : {&icon, &textImage}) {
    EXPECT_EQ(image->GetMaterial(), nullptr);
    // Undoing does not bring back the earlier colour: the icon began red and ends white.
    EXPECT_EQ(image->GetColor(), kWhite);
  }
  // Both calls accept null; reaching the end of the test is the check.
  UITools::SetImageGrey(nullptr);
  UITools::RemoveImageGrey(nullptr);
}

TEST_F(UIToolsTest, AGreyedButtonIgnoresTapsUntilItIsRestored) {
  Build(kToolButton);
  auto& button = At<engine::ui::Button>("Btn");
  int taps = 0;
  button.OnClick().AddListener([&] { ++taps; });

  // The second argument asks for the label and its outline to be recoloured as well.
  UITools::SetBtnGrey(&button, true);
  Tap("Btn");
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(ButtonImage().GetRenderState(), engine::RenderState::Grey);
  EXPECT_EQ(ButtonText().GetColor(), UITools::kGreyButtonText);
  EXPECT_EQ(At<engine::ui::Outline>("Btn/Text").EffectColor(), UITools::kGreyButtonOutline);

  // Differs from the template's label colour of (1, 0.5, 0), so the check below shows that the
  // colours passed in are applied, not the old ones restored.
  const engine::Color textC{1, 1, 0, 1};
  const engine::Color outlineC{0.2f, 0.1f, 0, 1};
  UITools::RemoveBtnGrey(&button, textC, outlineC);
  Tap("Btn");
  // Exactly one, so the tap made while the button was grey was dropped and not delivered late.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(ButtonImage().GetMaterial(), nullptr);
  EXPECT_EQ(ButtonText().GetColor(), textC);
  EXPECT_EQ(At<engine::ui::Outline>("Btn/Text").EffectColor(), outlineC);
}

TEST_F(UIToolsTest, GreyingAButtonWithoutChangingColoursKeepsItsText) {
  Build(kToolButton);
  auto& button = At<engine::ui::Button>("Btn");
  UITools::SetBtnGrey(&button, false);
  // Taps are blocked by disabling the Button component, even when the colours are left alone.
  EXPECT_FALSE(button.Enabled());
  EXPECT_EQ(ButtonText().GetColor(), (engine::Color{1, 0.5f, 0, 1}));
  UITools::RemoveBtnGrey(&button);
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(ButtonImage().GetMaterial(), nullptr);
}

TEST_F(UIToolsTest, ChildGreyingGreysTheImageAndTheLabelAndUndoesBoth) {
  Build(kToolButton);
  auto& button = At<engine::ui::Button>("Btn");
  UITools::SetBtnChildGrey(&button);
  EXPECT_EQ(ButtonImage().GetRenderState(), engine::RenderState::Grey);
  // Here the label turns grey through its render state, whereas SetBtnGrey with colours sets a
  // text colour.
  EXPECT_EQ(ButtonText().GetRenderState(), engine::RenderState::Grey);
  EXPECT_TRUE(button.Enabled()) << "the button still works";
  UITools::RemoveBtnChildGrey(&button);
  EXPECT_EQ(ButtonImage().GetMaterial(), nullptr);
  EXPECT_EQ(ButtonText().GetMaterial(), nullptr);
}

// `children` is the count at the start, `target` the number asked for and `expected` the number
// that must remain.
struct FixNumCase {
  int children;
  int target;
  int expected;
};

class CopyFixNumChildTest : public UIToolsTest, public ::testing::WithParamInterface<FixNumCase> {};

TEST_P(CopyFixNumChildTest, LeavesTheParentWithTheTargetNumberOfChildren) {
  std::string children;
  for (int i = 0; i < GetParam().children; ++i) {
    // Child i sits at x = 10 * i, so a copy taken from any child but c0 would show by its
    // position. The scale of 2 makes a copy left at the default scale show as well.
    children += std::string(i ? "," : "") + R"({ "name": "c)" + std::to_string(i) +
                R"(", "rect": { "anchoredPosition": [)" + std::to_string(10 * i) + R"(, 5] }, "scale": [2, 2, 1] })";
  }
  Build(R"({ "name": "List", "rect": {}, "children": [ )" + children + " ] }");
  engine::Transform& list = At("List").GetTransform();
  UITools::CopyFixNumChild(&list, GetParam().target);
  // A frame runs before counting, so removals that take effect only at the end of a frame are
  // included.
  StepFrames();
  ASSERT_EQ(list.ChildCount(), GetParam().expected);
  const engine::Transform& model = *list.GetChild(0);
  EXPECT_EQ(model.GetGameObject().Name(), "c0");
  for (int i = 0; i < list.ChildCount(); ++i) {
    const engine::Transform& child = *list.GetChild(i);
    // Indices below the starting count are originals and are checked by name; those past it are
    // copies, compared with the first child.
    if (i < GetParam().children) {
      EXPECT_EQ(child.GetGameObject().Name(), "c" + std::to_string(i)) << "the first children stay in order";
      continue;
    }
    EXPECT_EQ(child.Position(), model.Position()) << "a copy sits where the model is";
    EXPECT_EQ(child.LocalScale(), model.LocalScale());
  }
}

// In turn: 5 to 2 removes three, 1 to 4 adds three copies, a target of 0 leaves all 3 in place,
// and 3 to 3 changes nothing.
INSTANTIATE_TEST_SUITE_P(Counts, CopyFixNumChildTest,
                         ::testing::Values(FixNumCase{5, 2, 2}, FixNumCase{1, 4, 4}, FixNumCase{3, 0, 3},
                                           FixNumCase{3, 3, 3}));

TEST_F(UIToolsTest, FindInParentsLooksAtTheObjectThenItsNearestAncestor) {
  Build(kToolButton);
  EXPECT_EQ(UITools::FindInParents<engine::ui::Button>(&At("Btn/Text")), &At<engine::ui::Button>("Btn"));
  EXPECT_EQ(UITools::FindInParents<engine::ui::Text>(&At("Btn/Text")), &ButtonText());
  // The label is a child of Btn, so null here shows that the search goes up and never down.
  EXPECT_EQ(UITools::FindInParents<engine::ui::Text>(&At("Btn")), nullptr);
  EXPECT_EQ(UITools::FindInParents<engine::ui::Text>(nullptr), nullptr);
}

}  // namespace
