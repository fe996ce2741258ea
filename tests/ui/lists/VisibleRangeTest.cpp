/*
 * Checks how the lists decide which items are in view, first through the plain geometry and range
 * functions and then on whole lists in a scene. The unit tests fix the rules: touching edges
 * count, item sizes are cut to whole units of at least 2, and a window maps to one run of indices.
 * The scene tests then compare a ScrollListView with a twin that has a real child for each item,
 * applying the same geometry functions to the twin's children. A change to a rule should therefore
 * show up in the unit tests, and a list that departs from the rule in the twin comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ListGeometry.h"
#include "ui/lists/ListRect.h"
#include "ui/lists/ScrollListView.h"
#include "ui/lists/VisibleRangeRules.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The order is bottom left, top left, top right, bottom right, so index 0 is the minimum corner
// and index 2 the maximum.
std::array<Vector3, 4> Corners(float left, float bottom, float right, float top) {
  return {Vector3{left, bottom, 0}, Vector3{left, top, 0}, Vector3{right, top, 0}, Vector3{right, bottom, 0}};
}

// The rect larger than the list has no corner inside the box, so testing corners one by one would
// miss it; the extents have to be compared. The rect beside the list shows that overlap on one
// axis is not enough.
TEST(VisibleRange, ARectIsInsideWhenItsBoxOverlapsTheListsBoxEdgesIncluded) {
  const ListBox box{{-200, -300}, {200, 300}};
  struct Case {
    const char* what;
    std::array<Vector3, 4> corners;
    bool visible;
  };
  const Case cases[] = {
      {"well inside", Corners(-100, -50, 100, 50), true},
      {"larger than the list", Corners(-500, -900, 500, 900), true},
      {"across the top edge", Corners(-100, 250, 100, 350), true},
      {"touching the top edge", Corners(-100, 300, 100, 400), true},
      {"just above", Corners(-100, 300.01f, 100, 400), false},
      {"touching the bottom edge", Corners(-100, -400, 100, -300), true},
      {"just below", Corners(-100, -400, 100, -300.01f), false},
      {"touching the left edge", Corners(-300, -50, -200, 50), true},
      {"just left", Corners(-300, -50, -200.01f, 50), false},
      {"touching the right edge", Corners(200, -50, 300, 50), true},
      {"just right", Corners(200.01f, -50, 300, 50), false},
      {"beside, at the height of the list", Corners(250, -50, 350, 50), false},
      {"corner to corner", Corners(200, 300, 250, 350), true},
  };
  for (const Case& c : cases) EXPECT_EQ(CornersOverlapBox(box, c.corners), c.visible) << c.what;
  // The corners may come in any order.
  const auto shuffled = std::array<Vector3, 4>{Vector3{100, 50, 0}, Vector3{-100, -50, 0}, Vector3{-100, 50, 0},
                                               Vector3{100, -50, 0}};
  // The first corner here is the top right one, so the function must find the minimum and maximum
  // itself and not rely on positions in the array.
  EXPECT_TRUE(CornersOverlapBox(box, shuffled));
}

TEST(VisibleRange, PivotsAndSizesFollowTheContainerRules) {
  struct PivotCase {
    ListRectPivot pivot;
    Vector2 offset;
  };
  // Offsets are fractions of the size measured from the bottom left corner, with y growing
  // upwards, so the top pivots have y 1.
  for (const PivotCase& c : {PivotCase{ListRectPivot::TopLeft, {0, 1}}, PivotCase{ListRectPivot::Top, {0.5f, 1}},
                             PivotCase{ListRectPivot::TopRight, {1, 1}}, PivotCase{ListRectPivot::Left, {0, 0.5f}},
                             PivotCase{ListRectPivot::Center, {0.5f, 0.5f}},
                             PivotCase{ListRectPivot::Right, {1, 0.5f}}, PivotCase{ListRectPivot::BottomLeft, {0, 0}},
                             PivotCase{ListRectPivot::Bottom, {0.5f, 0}},
                             PivotCase{ListRectPivot::BottomRight, {1, 0}}}) {
    EXPECT_EQ(PivotOffsetOf(c.pivot), c.offset) << static_cast<int>(c.pivot);
  }
  // With the pivot at the middle of the bottom edge, a 100 by 40 rect runs from -50 to 50 across
  // and from 0 to 40 upwards.
  const auto corners = ListRectLocalCorners({0.5f, 0}, 100, 40);
  EXPECT_EQ(corners[0], (Vector3{-50, 0, 0}));
  EXPECT_EQ(corners[2], (Vector3{50, 40, 0}));

  struct SizeCase {
    float size;
    int32_t stored;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Fractions are dropped, not rounded, and results below 2 are raised to 2. Infinities, NaN and
  // 1e12 do not fit an int32_t, where a plain cast would be undefined behaviour; they too end up
  // as 2.
  for (const SizeCase& c : {SizeCase{100.7f, 100}, SizeCase{2.9f, 2}, SizeCase{3, 3}, SizeCase{3.99f, 3},
                            SizeCase{1, 2}, SizeCase{0, 2}, SizeCase{-40, 2}, SizeCase{kInf, 2}, SizeCase{-kInf, 2},
                            SizeCase{std::nanf(""), 2}, SizeCase{1e12f, 2}}) {
    EXPECT_EQ(ClampItemSize(TruncateItemSize(c.size)), c.stored) << c.size;
  }
}

TEST(VisibleRange, RealTimeDeltaIsInWholeMillisecondsCarriesTheRestAndStopsAtOneSecond) {
  RealTimeDelta clock;
  // The first call has no earlier time to measure from, so it returns 0 whatever the clock reads.
  EXPECT_EQ(clock.Step(10), 0);
  EXPECT_FLOAT_EQ(clock.Step(10.0334f), 0.033f);  // 0.4 ms carried
  // The total of 33.8 ms rounds to 34; without the carried 0.4 ms it would give 33 again.
  EXPECT_FLOAT_EQ(clock.Step(10.0668f), 0.034f);  // 33.4 + 0.4 ms
  EXPECT_EQ(clock.Step(15), 1);
  // Nearly four of the seconds since the previous reading were cut off by the limit. They are
  // dropped, not carried: otherwise this call would return time although the clock has not moved.
  EXPECT_EQ(clock.Step(15), 0);
}

class ListRectInScene : public lists_testing::ListTest {};

// The rect is 100 by 100 with its pivot at the centre, so its bottom left corner starts at (-39.7,
// -29.4). The top left pivot lies 100 above that corner, at (-39.7, 70.6), which rounds to (-40,
// 71).
TEST_F(ListRectInScene, ChangingThePivotKeepsTheBottomLeftCornerOnWholeUnits) {
  Build(R"({ "name": "Holder", "rect": { "sizeDelta": [10, 10] } })");
  engine::GameObject& object = engine::GameObject::Create("Item", &At<engine::RectTransform>("Holder"));
  object.AddComponent<engine::RectTransform>().SetLocalPosition({10.3f, 20.6f, 4});
  URect& rect = object.AddComponent<URect>();
  // Taken as a copy, since SetPivot moves the corners.
  const Vector3 before = rect.worldCorners()[0];
  rect.SetPivot(ListRectPivot::TopLeft);
  EXPECT_EQ(rect.pivot(), ListRectPivot::TopLeft);
  const Vector3 local = object.GetTransform().LocalPosition();
  // The corner moved only by the rounding onto whole units.
  EXPECT_EQ(local.x, std::round(10.3f - 50));
  EXPECT_EQ(local.y, std::round(20.6f - 50 + 100));
  EXPECT_EQ(local.z, 4);
  // Rounding moves a coordinate by at most half a unit; here the shifts are 0.3 and 0.4.
  EXPECT_NEAR(rect.worldCorners()[0].x, before.x, 0.5f);
  EXPECT_NEAR(rect.worldCorners()[0].y, before.y, 0.5f);
  // No panel: never visible.
  EXPECT_FALSE(rect.isVisible());
}

// With a top left pivot the origin is the list's top left corner, yet the box still extends half
// the size to each side of it. The box matches the list's own rect only when the pivot is central.
TEST_F(ListRectInScene, TheListsBoxIsCentredOnItsOriginWhateverItsPivot) {
  Build(R"({ "name": "List", "rect": { "pivot": [0, 1], "sizeDelta": [400, 600] } })");
  const engine::Transform& list = At<engine::RectTransform>("List");
  const Vector3 origin = list.Position();
  const ListBox box = ListBoxInWorld(list, 400, 600);
  EXPECT_EQ(box.mMin, (Vector2{origin.x - 200, origin.y - 300}));
  EXPECT_EQ(box.mMax, (Vector2{origin.x + 200, origin.y + 300}));
}

TEST(VisibleRange, TheItemsInAWindowAreOneRunFoundByBinarySearchEdgesIncluded) {
  using VisibleRangeRules::Order;
  using VisibleRangeRules::Span;
  // A column downwards (extents fall with the index) and a row to the right.
  const std::vector<Span> column = {{-100, 0}, {-150, -100}, {-350, -150}, {-352, -350}, {-452, -352}};
  const std::vector<Span> row = {{0, 100}, {100, 150}, {150, 350}, {350, 352}, {352, 452}};
  struct Case {
    const char* what;
    // A reference, so the span vectors must outlive the table.
    const std::vector<Span>& spans;
    Order order;
    float low, high;
    int first, last;
  };
  // The range is half open: first is the first item in the window and last is one past the final
  // one. For the window -120 to 10, items 0 and 1 overlap, giving 0 and 2. An empty result has
  // first equal to last, at 0 before the items and at 5 after them.
  const Case cases[] = {
      {"column: the top two", column, Order::Descending, -120, 10, 0, 2},
      {"column: an edge touching the window's bottom counts", column, Order::Descending, -100, 50, 0, 2},
      {"column: an edge touching the window's top counts", column, Order::Descending, -500, -352, 3, 5},
      {"column: a window inside one item", column, Order::Descending, -300, -200, 2, 3},
      {"column: above everything", column, Order::Descending, 0.5f, 90, 0, 0},
      {"column: below everything", column, Order::Descending, -900, -453, 5, 5},
      {"column: all", column, Order::Descending, -1000, 1000, 0, 5},
      {"row: the middle", row, Order::Ascending, 120, 351, 1, 4},
      {"row: touching the first item's right edge", row, Order::Ascending, -50, 0, 0, 1},
      {"row: past the end", row, Order::Ascending, 452.5f, 600, 5, 5},
      {"row: before the start", row, Order::Ascending, -10, -0.5f, 0, 0},
  };
  for (const Case& c : cases) {
    const VisibleRangeRules::Range range = VisibleRangeRules::Overlapping(c.spans, c.order, c.low, c.high);
    EXPECT_EQ(range.first, c.first) << c.what;
    EXPECT_EQ(range.last, c.last) << c.what;
  }

  EXPECT_EQ(VisibleRangeRules::OrderOf(column), Order::Descending);
  EXPECT_EQ(VisibleRangeRules::OrderOf(row), Order::Ascending);
  EXPECT_EQ(VisibleRangeRules::OrderOf({{0, 10}, {0, 10}}), Order::Ascending) << "equal extents run either way";
  // The spans rise and then fall back. A binary search needs one direction throughout, so such a
  // layout has to be reported and not forced into an order.
  EXPECT_EQ(VisibleRangeRules::OrderOf({{0, 10}, {20, 30}, {5, 15}}), Order::Unordered);
  // Comparisons with NaN are false, so such a span cannot confirm either direction.
  EXPECT_EQ(VisibleRangeRules::OrderOf({{0, 10}, {std::nanf(""), 30}}), Order::Unordered);
}

// Lists stepped to a table of scroll positions, each beside a twin in the
// same place whose content holds one plain child per item, laid out by the
// same layout group: after each frame the list holds a container with a view
// exactly for the items whose twin child the visibility rule finds inside,
// and each container stands where its twin child stands.
class ListRangeAgreesWithTheRule : public lists_testing::ListTest {
 protected:
  // The content stays where it is put: no spring, no coasting.
  static constexpr const char* kStill = R"(, "movementType": "Unrestricted", "inertia": false)";

  // The twin of a list node: the same rects and layout, no list.
  static std::string TwinOf(std::string node) {
    // The search continues behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever. The match is literal, spacing included: a node written with other
    // spacing would keep its name and the twin would not be found.
    auto replace = [&node](const std::string& from, const std::string& to) {
      for (size_t at = node.find(from); at != std::string::npos; at = node.find(from, at + to.size())) {
        node.replace(at, from.size(), to);
      }
    };
    replace(R"("name": "List")", R"("name": "Twin")");
    replace(R"("type": "ScrollListView")", R"("type": "Image")");
    return node;
  }

  // Works out the expected answer from the twin's children alone and compares it with the list's
  // containers. The twins and sizes are parallel, indexed by item.
  void ExpectTheRule(const ScrollListView& list, const std::vector<engine::Transform*>& twins,
                     const std::vector<Vector2>& sizes, const std::string& what) {
    const engine::Rect own = list.GetRectTransform()->GetRect();
    const ListBox box = ListBoxInWorld(list.GetTransform(), own.width, own.height);
    for (size_t i = 0; i < twins.size(); ++i) {
      // Uses the stored whole-number sizes, as the containers do, and not the layout's sizes: an
      // item of height 0 is tested as 2 high, and one of 37.5 as 37.
      auto corners = ListRectLocalCorners(PivotOffsetOf(ListRectPivot::Center),
                                          ClampItemSize(TruncateItemSize(sizes[i].x)),
                                          ClampItemSize(TruncateItemSize(sizes[i].y)));
      for (Vector3& corner : corners) corner = twins[i]->TransformPoint(corner);
      const bool inside = CornersOverlapBox(box, corners);
      const VirtualListView::ItemContainer* container = list.ContainerAt(static_cast<int>(i));
      // An item out of view may lack a container altogether, so a missing container and a
      // container without a view both count as not shown.
      EXPECT_EQ(container && container->view, inside) << what << ", item " << i;
      if (!container) continue;
      EXPECT_TRUE(container->visible) << what << ", item " << i;
      // Local positions are comparable although the parents differ, because both contents have the
      // same size and layout.
      const Vector3 at = container->trans->LocalPosition();
      const Vector3 expected = twins[i]->LocalPosition();
      EXPECT_NEAR(at.x, expected.x, 1e-3f) << what << ", item " << i;
      EXPECT_NEAR(at.y, expected.y, 1e-3f) << what << ", item " << i;
    }
  }

  // Sizes repeat in turn until count items are made, so the vector must not be empty. The node has
  // to be called List, with its content at Viewport/Content, for the lookups and the renaming to
  // work.
  void Check(const std::string& node, std::vector<Vector2> sizes, int count, const std::vector<Vector2>& positions,
             const std::string& what) {
    Build(node + ", " + TwinOf(node));
    auto& list = At<ScrollListView>("List");
    auto& twin = At<engine::RectTransform>("Twin/Viewport/Content");
    auto adapter = std::make_shared<lists_testing::TestAdapter>(count, sizes.front());
    std::vector<Vector2> itemSizes;
    std::vector<engine::Transform*> twins;
    for (int i = 0; i < count; ++i) {
      const Vector2 size = sizes[static_cast<size_t>(i) % sizes.size()];
      itemSizes.push_back(size);
      engine::GameObject& child = engine::GameObject::Create(std::to_string(i), &twin);
      auto& rect = child.AddComponent<engine::RectTransform>();
      // The size is given both to the rect and as a preferred size, so it holds whether a layout
      // group keeps the child's own size or asks for the preferred one.
      rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
      rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
      auto& element = child.AddComponent<engine::ui::LayoutElement>();
      element.SetPreferredWidth(size.x);
      element.SetPreferredHeight(size.y);
      twins.push_back(&rect);
    }
    // Has to be set before SetAdapter, which measures the content from the adapter's sizes.
    adapter->sizes = itemSizes;
    list.SetAdapter(adapter);
    input_->StepFrames(2);
    // If the contents differed in size, the same scroll position would no longer mean the same
    // place in both.
    EXPECT_EQ(list.Content()->GetRect().size(), twin.GetRect().size()) << what << ": the content's size";
    ExpectTheRule(list, twins, itemSizes, what + " at rest");
    engine::RectTransform& content = *list.Content();
    for (const Vector2& position : positions) {
      // Both contents move before the frame is stepped, so the list and the twin are compared in
      // the same state.
      content.SetAnchoredPosition(position);
      twin.SetAnchoredPosition(position);
      input_->StepFrames();
      ExpectTheRule(list, twins, itemSizes,
                    what + " scrolled to (" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")");
    }
  }
};

TEST_F(ListRangeAgreesWithTheRule, InAColumnOfOneSize) {
  // Multiples of 100 put item edges exactly on the list's edges.
  Check(lists_testing::VerticalListNode("ScrollListView", kStill), {{400, 100}}, 200,
        {{0, 100}, {0, 250}, {0, 600}, {0, 1234.5f}, {0, 19400}, {0, 19500}, {0, 25000}, {0, -150}, {0, -600}, {0, 0}},
        "one size");
}

TEST_F(ListRangeAgreesWithTheRule, InAColumnOfMixedSizesWithTinyAndEmptyItems) {
  // One round of six sizes is 352.3 high. Scrolled by exactly that, the slot of item 5 ends on the
  // top edge, but its height of 1 is stored as 2, so its container still reaches half a unit into
  // the list.
  Check(lists_testing::VerticalListNode("ScrollListView", kStill),
        {{400, 100}, {400, 37.5f}, {400, 210.9f}, {400, 2.9f}, {400, 0}, {400, 1}}, 300,
        {{0, 37.5f}, {0, 352.3f}, {0, 2000}, {0, 7049.8f}, {0, 17000}, {0, -10}}, "mixed sizes");
}

TEST_F(ListRangeAgreesWithTheRule, InARow) {
  // A row scrolls by moving its content left, hence the negative positions; -150 and -240.5 are
  // the widths of the first item and of the first two. The positive 300 pulls the row away from
  // its start.
  Check(lists_testing::HorizontalListNode("ScrollListView", 400, kStill), {{150, 700}, {90.5f, 700}}, 120,
        {{-150, 0}, {-240.5f, 0}, {-4000, 0}, {-14000, 0}, {300, 0}}, "a row");
}

TEST_F(ListRangeAgreesWithTheRule, InAGridRowByRow) {
  const std::string grid = R"({ "name": "List", "rect": { "sizeDelta": [400, 600] },
      "components": [ { "type": "ScrollListView", "content": "List/Viewport/Content", "viewport": "List/Viewport",
        "horizontal": false, "movementType": "Unrestricted", "inertia": false } ],
      "children": [ { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
          "sizeDelta": [0, 0] },
        "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
            "sizeDelta": [0, 0] },
          "components": [ { "type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [10, 10],
              "constraint": "FixedColumnCount", "constraintCount": 4 },
            { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ] } ] } ] })";
  // Rows repeat every 100 units, a cell of 90 and a gap of 10. At 95 the top edge lies in the gap
  // after row 0, and at 100 it meets the top of row 1. The item size equals the cell size, since
  // the grid sizes its children by the cell.
  Check(grid, {{90, 90}}, 400, {{0, 95}, {0, 100}, {0, 1000}, {0, 9400}, {0, -45}}, "a grid");
}

}  // namespace
