/*
 * Checks the layout arithmetic as plain functions, with no scene, objects or frames. Linear groups
 * and grids each have a table of cases that feeds one parameterised test, plus single tests for
 * the sizes a group asks for. Small builders fill the settings so that a case shows just what
 * matters to it. Axis 0 is horizontal and axis 1 vertical, and placements are measured from the
 * left or top edge of the group, so y grows downward here.
 */
#include "engine/ui/LayoutMath.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Carries only an own size, which is what counts when the group does not control its children.
LinearChild Fixed(float width, float height) { return {{}, {}, {width, height}}; }
// The reverse of Fixed: minimum and preferred sizes on both axes and an own size of zero, for
// groups that do control their children.
LinearChild Sized(float min, float preferred) { return {{min, preferred, 0}, {min, preferred, 0}, {0, 0}}; }

// The result is the share of free space left before the content: 0 for left or top, 0.5 for the
// middle, 1 for right or bottom. These values are exact in a float, so plain equality is enough.
TEST(LayoutMath, AlignmentOnAxis) {
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::UpperLeft, 0), 0);
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::UpperLeft, 1), 0);
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::MiddleRight, 0), 1);
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::MiddleRight, 1), 0.5f);
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::LowerCenter, 0), 0.5f);
  EXPECT_EQ(AlignmentOnAxis(TextAnchor::LowerCenter, 1), 1);
}

// The group size is the length along the tested axis alone, and each placement is a start followed
// by a size.
struct LinearCase {
  const char* name;
  std::vector<LinearChild> children;
  LinearSettings settings;
  int axis;
  float groupSize;
  std::vector<AxisPlacement> placed;
};

class LinearCases : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearCases, HorizontalGroupPlacesChildren) {
  const auto& c = GetParam();
  // The false makes the group horizontal, so axis 0 runs along the row and axis 1 across it.
  EXPECT_EQ(LinearPlacement(c.children, c.settings, false, c.axis, c.groupSize), c.placed) << c.name;
}

// Control and expand are set for both axes at once, so a case means the same along the row and
// across it. Padding is given in the order left, right, top, bottom.
LinearSettings Settings(float spacing, TextAnchor alignment, bool control, bool expand, Padding padding = {}) {
  LinearSettings s;
  s.padding = padding;
  s.spacing = spacing;
  s.childAlignment = alignment;
  s.controlWidth = s.controlHeight = control;
  s.forceExpandWidth = s.forceExpandHeight = expand;
  return s;
}

// Centred own sizes: padding, children and spacing take 5 + 260 + 20 = 285 of 400, and half of the
// remaining 115 is added to the padding, giving 62.5. Too little room: 150 lies halfway between
// the minimum total 100 and the preferred total 200, so each child gets 75, halfway from 50 to
// 100. Expanded without control: each cell is 200 wide and the child of 100 is centred in it, at
// 50 and 250. Across the row: 90 is left under the top padding of 10, so a height of 30 starts at
// 10 + 30 = 40.
INSTANTIATE_TEST_SUITE_P(
    Table, LinearCases,
    ::testing::Values(
        LinearCase{"own sizes from the left",
                   {Fixed(100, 30), Fixed(60, 30), Fixed(100, 30)},
                   Settings(10, TextAnchor::UpperLeft, false, false, {5, 0, 0, 0}),
                   0, 400, {{5, 100}, {115, 60}, {185, 100}}},
        LinearCase{"own sizes centred",
                   {Fixed(100, 30), Fixed(60, 30), Fixed(100, 30)},
                   Settings(10, TextAnchor::MiddleCenter, false, false, {5, 0, 0, 0}),
                   0, 400, {{62.5f, 100}, {172.5f, 60}, {242.5f, 100}}},
        LinearCase{"controlled and expanded share the surplus",
                   {Sized(50, 100), Sized(50, 100)}, Settings(0, TextAnchor::UpperLeft, true, true),
                   0, 400, {{0, 200}, {200, 200}}},
        LinearCase{"too little room: between minimum and preferred",
                   {Sized(50, 100), Sized(50, 100)}, Settings(0, TextAnchor::UpperLeft, true, false),
                   0, 150, {{0, 75}, {75, 75}}},
        LinearCase{"expanded cells keep the child's own size",
                   {Fixed(100, 30), Fixed(100, 30)}, Settings(0, TextAnchor::MiddleCenter, false, true),
                   0, 400, {{50, 100}, {250, 100}}},
        LinearCase{"across the row: aligned in the padded space",
                   {Fixed(10, 30), Fixed(10, 50)},
                   Settings(0, TextAnchor::MiddleLeft, false, false, {0, 0, 10, 0}),
                   1, 100, {{40, 30}, {30, 50}}},
        LinearCase{"across the row, controlled and expanded: fills it",
                   {Sized(20, 30)}, Settings(0, TextAnchor::MiddleLeft, true, true, {0, 0, 10, 0}),
                   1, 100, {{10, 90}}}));

TEST(LayoutMath, LinearGroupSizesSumAlongAndTakeTheLargestAcross) {
  const std::vector<LinearChild> children{Fixed(100, 30), Fixed(60, 50), Fixed(100, 30)};
  const LinearSettings settings = Settings(10, TextAnchor::UpperLeft, false, false, {5, 0, 2, 3});
  // Along the row: 5 of padding, 100 + 60 + 100 of children and two gaps of 10 make 285. Minimum
  // and preferred agree because uncontrolled children offer just their own size.
  EXPECT_EQ(LinearGroupSizes(children, settings, false, 0), (LayoutSizes{285, 285, 0}));
  // Across the row the tallest child counts, 50, plus 2 and 3 of padding.
  EXPECT_EQ(LinearGroupSizes(children, settings, false, 1), (LayoutSizes{55, 55, 0}));
  // The same children stacked.
  EXPECT_EQ(LinearGroupSizes(children, settings, true, 1), (LayoutSizes{135, 135, 0}));
  // Without children there is no gap to count either, so just the left padding remains.
  EXPECT_EQ(LinearGroupSizes({}, settings, false, 0), (LayoutSizes{5, 5, 0}));
}

TEST(LayoutMath, VerticalGroupStacksFromTheTop) {
  const std::vector<LinearChild> children{Fixed(10, 30), Fixed(10, 50)};
  const auto placed = LinearPlacement(children, Settings(5, TextAnchor::UpperLeft, false, false), true, 1, 200);
  // The second child starts after 30 of height and 5 of spacing. The room left over from 200 stays
  // below, as the alignment is to the top.
  EXPECT_EQ(placed, (std::vector<AxisPlacement>{{0, 30}, {35, 50}}));
}

struct GridCase {
  const char* name;
  int count;
  GridSettings settings;
  Vector2 groupSize;
  std::vector<Vector2> cells;
};

class GridCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCases, PlacesCells) {
  const auto& c = GetParam();
  EXPECT_EQ(GridPlacement(c.count, c.settings, c.groupSize), c.cells) << c.name;
}

// Cells of 100 by 50 with gaps of 10 and 5 put neighbours 110 apart across and 55 apart down, the
// steps seen throughout the table.
GridSettings Grid(GridConstraint constraint, int count, GridCorner corner = GridCorner::UpperLeft,
                  GridAxis axis = GridAxis::Horizontal, TextAnchor alignment = TextAnchor::UpperLeft) {
  GridSettings s;
  s.cellSize = {100, 50};
  s.spacing = {10, 5};
  s.constraint = constraint;
  s.constraintCount = count;
  s.startCorner = corner;
  s.startAxis = axis;
  s.childAlignment = alignment;
  return s;
}

// A start corner mirrors the order inside the block the cells take up, not inside the group: from
// the right, the first of two columns stands at 110 although the group is 300 wide. Flexible fits
// three columns into 320, since 3 * 100 + 2 * 10 = 320 exactly. The centred block is 210 by 50 in
// 300 by 300, so it starts at 45 and 125.
INSTANTIATE_TEST_SUITE_P(
    Table, GridCases,
    ::testing::Values(
        GridCase{"two columns, rows down", 5, Grid(GridConstraint::FixedColumnCount, 2), {300, 400},
                 {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
        GridCase{"from the right", 5, Grid(GridConstraint::FixedColumnCount, 2, GridCorner::UpperRight), {300, 400},
                 {{110, 0}, {0, 0}, {110, 55}, {0, 55}, {110, 110}}},
        GridCase{"from the bottom", 3, Grid(GridConstraint::FixedColumnCount, 2, GridCorner::LowerLeft), {300, 400},
                 {{0, 55}, {110, 55}, {0, 0}}},
        GridCase{"two rows, columns across", 5,
                 Grid(GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical), {300, 400},
                 {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
        GridCase{"flexible: as many columns as fit", 4, Grid(GridConstraint::Flexible, 0), {320, 400},
                 {{0, 0}, {110, 0}, {220, 0}, {0, 55}}},
        GridCase{"centred block", 2,
                 Grid(GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, GridAxis::Horizontal,
                      TextAnchor::MiddleCenter),
                 {300, 300}, {{45, 125}, {155, 125}}},
        GridCase{"empty", 0, Grid(GridConstraint::FixedColumnCount, 2), {300, 300}, {}}));

TEST(LayoutMath, GridAsksForWholeRowsAndColumns) {
  const GridSettings columns = Grid(GridConstraint::FixedColumnCount, 2);
  EXPECT_EQ(GridGroupSizes(5, columns, 0, 0), (LayoutSizes{210, 210, -1}));
  // Five cells in two columns need three rows, the last one half empty: 3 * 50 + 2 * 5 = 160.
  EXPECT_EQ(GridGroupSizes(5, columns, 1, 0), (LayoutSizes{160, 160, -1}));
  const GridSettings flexible = Grid(GridConstraint::Flexible, 0);
  // The height of a flexible grid depends on the width passed last: 320 holds three columns, so
  // five cells take two rows, 2 * 50 + 5 = 105.
  EXPECT_EQ(GridGroupSizes(5, flexible, 1, 320), (LayoutSizes{105, 105, -1}));
  // The minimum width is a single column, while the preferred width is three columns with their
  // gaps, 320.
  EXPECT_EQ(GridGroupSizes(5, flexible, 0, 0), (LayoutSizes{100, 320, -1}));
  // No children take only the padding, never less.
  EXPECT_EQ(GridGroupSizes(0, columns, 1, 0), (LayoutSizes{0, 0, -1}));
}

}  // namespace
}  // namespace engine::ui
