/*
 * Checks where two layout groups put their children. One packs children of different sizes edge to
 * edge with spacing and aligns the run as a whole; the other spaces centres evenly and ignores
 * sizes. Each test builds a group from JSON, usually through Row, and compares the children's
 * local positions, measured from the group's centre. A change made after building needs a step of
 * frames before the positions are read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/widgets/IrregularCenter.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

// A group 400 by 300 with children of the given widths (height 50 each).
std::string Row(const std::string& type, const std::string& settings, const std::vector<int>& widths) {
  std::string children;
  for (size_t i = 0; i < widths.size(); ++i) {
    // The comma goes before each child but the first, since JSON allows no trailing one.
    if (i) children += ",";
    children += R"({ "name": "c)" + std::to_string(i) + R"(", "rect": { "sizeDelta": [)" +
                std::to_string(widths[i]) + R"(, 50] } })";
  }
  // The settings are spliced in straight after the type, so a non-empty string has to begin with a
  // comma.
  return R"({ "name": "Group", "rect": { "sizeDelta": [400, 300] },
    "components": [ { "type": ")" + type + R"(" )" + settings + R"( } ], "children": [ )" + children + " ] }";
}

class LayoutGroupsTest : public WidgetTest {
 protected:
  std::vector<engine::Vector3> Positions() {
    std::vector<engine::Vector3> positions;
    engine::Transform& group = At("Group").GetTransform();
    for (int i = 0; i < group.ChildCount(); ++i) positions.push_back(group.GetChild(i)->LocalPosition());
    return positions;
  }
  void ExpectPositions(const std::vector<engine::Vector3>& expected) {
    const auto actual = Positions();
    // Stops on a count mismatch, so the loop cannot read past the shorter list. Only x and y are
    // compared.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "child " << i;
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "child " << i;
    }
  }
};

TEST_F(LayoutGroupsTest, ACentredRowOfDifferentWidthsIsCentredAsAWhole) {
  Build(Row("IrregularCenter", R"(, "spacing": [10, 0])", {100, 60, 100}));
  // The run is 100 + 10 + 60 + 10 + 100 = 280 long and starts at -140, so the centres fall at -90,
  // 0 and 90.
  ExpectPositions({{-90, 0}, {0, 0}, {90, 0}});
}

TEST_F(LayoutGroupsTest, AChildCountsWithItsScale) {
  Build(Row("IrregularCenter", R"(, "spacing": [10, 0])", {100, 30, 100}));
  // A width of 30 at scale 2 takes up 60, which gives the same run of 280 and the same positions
  // as the unscaled row above.
  At("Group/c1").GetTransform().SetLocalScale({2, 1, 1});
  StepFrames();
  ExpectPositions({{-90, 0}, {0, 0}, {90, 0}});
}

struct OneChildCase {
  const char* settings;
  engine::Vector3 position;
};

class IrregularCenterOneChildTest : public LayoutGroupsTest, public ::testing::WithParamInterface<OneChildCase> {};

// One child 100 by 50 in a group 400 by 300.
TEST_P(IrregularCenterOneChildTest, PlacesTheChildByTheAlignment) {
  Build(Row("IrregularCenter", GetParam().settings, {100}));
  ExpectPositions({GetParam().position});
}

// A child 100 wide flush left in a group 400 wide has its centre at -200 + 50 = -150. Flush with
// the top of a height of 300, a child 50 high has its centre at 150 - 25 = 125.
INSTANTIATE_TEST_SUITE_P(
    Alignments, IrregularCenterOneChildTest,
    ::testing::Values(OneChildCase{"", {0, 0}},
                      // The left edge touches the group's left edge.
                      OneChildCase{R"(, "alignment": "Left")", {-150, 0}},
                      OneChildCase{R"(, "alignment": "Right")", {150, 0}},
                      // The top edge touches the group's top edge.
                      OneChildCase{R"(, "alignment": "Top", "startAxis": "Vertical")", {0, 125}},
                      OneChildCase{R"(, "alignment": "Bottom", "startAxis": "Vertical")", {0, -125}},
                      // The right-hand corners mirror through the centre.
                      OneChildCase{R"(, "alignment": "Left", "startCorner": "UpperRight")", {150, 0}},
                      OneChildCase{R"(, "alignment": "Left", "startCorner": "LowerLeft")", {-150, 0}}));

TEST_F(LayoutGroupsTest, AnUpperRightRowIsTheMirrorImageOfTheUpperLeftRow) {
  // From the left edge at -200 the centres are -150, -50 and 40, so the mirrored row has to read
  // 150, 50 and -40. The unequal widths would expose a row that was merely reversed in order.
  Build(Row("IrregularCenter", R"(, "alignment": "Left", "spacing": [20, 0])", {100, 60, 80}));
  const auto upperLeft = Positions();
  At<IrregularCenter>("Group").startCorner(IrregularCenter::Corner::UpperRight);
  StepFrames();
  const auto upperRight = Positions();
  ASSERT_EQ(upperRight.size(), upperLeft.size());
  for (size_t i = 0; i < upperLeft.size(); ++i) EXPECT_FLOAT_EQ(upperRight[i].x, -upperLeft[i].x);
  EXPECT_FLOAT_EQ(upperLeft[0].x, -150);
}

TEST_F(LayoutGroupsTest, TextChildrenAreFittedToTheirTextWhileAutoFitIsOn) {
  Build(R"({ "name": "Group", "rect": { "sizeDelta": [400, 100] },
    "components": [ { "type": "IrregularCenter", "spacing": [10, 0] } ], "children": [
      { "name": "Label", "rect": { "sizeDelta": [10, 40] }, "components": [ { "type": "Text", "text": "abcdef" } ] },
      { "name": "Icon", "rect": { "sizeDelta": [40, 40] } } ] })");
  engine::GameObject& label = At("Group/Label");
  auto* fitter = label.GetComponent<engine::ui::ContentSizeFitter>();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->HorizontalFit(), engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  const float width = label.GetComponent<engine::ui::Text>()->PreferredWidth();
  // The label is laid out 10 wide, so a preferred width above 10 makes sure that the next check
  // sees a real resize.
  ASSERT_GT(width, 10);
  EXPECT_FLOAT_EQ(label.GetRectTransform()->GetRect().width, width);
  // Placed with the fitted width in the same pass.
  const float length = width + 10 + 40;
  // The run starts at -length / 2 and the label's centre lies half its width further on.
  EXPECT_NEAR(label.GetTransform().LocalPosition().x, width / 2 - length / 2, 1e-3f);
  EXPECT_EQ(At("Group/Icon").GetComponent<engine::ui::ContentSizeFitter>(), nullptr) << "only texts are fitted";

  // Turning the option off also removes the fitter the group had added, once a frame has passed.
  At<IrregularCenter>("Group").textautofit(false);
  StepFrames();
  EXPECT_EQ(label.GetComponent<engine::ui::ContentSizeFitter>(), nullptr);
}

struct SymmetryCase {
  const char* settings;
  std::vector<engine::Vector3> positions;
};

class CentroSymmetryTest : public LayoutGroupsTest, public ::testing::WithParamInterface<SymmetryCase> {};

TEST_P(CentroSymmetryTest, SpacesTheChildrenEvenlyAboutTheCentre) {
  // Sizes play no part.
  Build(Row("CentroSymmetry", GetParam().settings, {100, 20, 60}));
  // Spacing is the distance between centres: three children 50 apart stand at 50, 0 and -50
  // whatever their sizes.
  ExpectPositions(GetParam().positions);
}

// The start corner decides which end the first child takes: the lower corner reverses a vertical
// run, the right one a horizontal run.
INSTANTIATE_TEST_SUITE_P(
    Corners, CentroSymmetryTest,
    ::testing::Values(
        SymmetryCase{R"(, "startAxis": "Vertical", "spacing": [0, 50])", {{0, 50}, {0, 0}, {0, -50}}},
        SymmetryCase{R"(, "startAxis": "Vertical", "startCorner": "LowerLeft", "spacing": [0, 50])",
                     {{0, -50}, {0, 0}, {0, 50}}},
        SymmetryCase{R"(, "spacing": [30, 0])", {{-30, 0}, {0, 0}, {30, 0}}},
        SymmetryCase{R"(, "startCorner": "LowerRight", "spacing": [30, 0])", {{30, 0}, {0, 0}, {-30, 0}}}));

}  // namespace
