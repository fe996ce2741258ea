#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ListGeometry.h"
#include "ui/lists/ListRect.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::array<Vector3, 4> Corners(float left, float bottom, float right, float top) {
  return {Vector3{left, bottom, 0}, Vector3{left, top, 0}, Vector3{right, top, 0}, Vector3{right, bottom, 0}};
}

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
  EXPECT_TRUE(CornersOverlapBox(box, shuffled));
}

TEST(VisibleRange, PivotsAndSizesFollowTheContainerRules) {
  struct PivotCase {
    ListRectPivot pivot;
    Vector2 offset;
  };
  for (const PivotCase& c : {PivotCase{ListRectPivot::TopLeft, {0, 1}}, PivotCase{ListRectPivot::Top, {0.5f, 1}},
                             PivotCase{ListRectPivot::TopRight, {1, 1}}, PivotCase{ListRectPivot::Left, {0, 0.5f}},
                             PivotCase{ListRectPivot::Center, {0.5f, 0.5f}},
                             PivotCase{ListRectPivot::Right, {1, 0.5f}}, PivotCase{ListRectPivot::BottomLeft, {0, 0}},
                             PivotCase{ListRectPivot::Bottom, {0.5f, 0}},
                             PivotCase{ListRectPivot::BottomRight, {1, 0}}}) {
    EXPECT_EQ(PivotOffsetOf(c.pivot), c.offset) << static_cast<int>(c.pivot);
  }
  const auto corners = ListRectLocalCorners({0.5f, 0}, 100, 40);
  EXPECT_EQ(corners[0], (Vector3{-50, 0, 0}));
  EXPECT_EQ(corners[2], (Vector3{50, 40, 0}));

  struct SizeCase {
    float size;
    int32_t stored;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const SizeCase& c : {SizeCase{100.7f, 100}, SizeCase{2.9f, 2}, SizeCase{3, 3}, SizeCase{3.99f, 3},
                            SizeCase{1, 2}, SizeCase{0, 2}, SizeCase{-40, 2}, SizeCase{kInf, 2}, SizeCase{-kInf, 2},
                            SizeCase{std::nanf(""), 2}, SizeCase{1e12f, 2}}) {
    EXPECT_EQ(ClampItemSize(TruncateItemSize(c.size)), c.stored) << c.size;
  }
}

TEST(VisibleRange, RealTimeDeltaIsInWholeMillisecondsCarriesTheRestAndStopsAtOneSecond) {
  RealTimeDelta clock;
  EXPECT_EQ(clock.Step(10), 0);
  EXPECT_FLOAT_EQ(clock.Step(10.0334f), 0.033f);  // 0.4 ms carried
  EXPECT_FLOAT_EQ(clock.Step(10.0668f), 0.034f);  // 33.4 + 0.4 ms
  EXPECT_EQ(clock.Step(15), 1);
  EXPECT_EQ(clock.Step(15), 0);
}

class ListRectInScene : public lists_testing::ListTest {};

TEST_F(ListRectInScene, ChangingThePivotKeepsTheBottomLeftCornerOnWholeUnits) {
  Build(R"({ "name": "Holder", "rect": { "sizeDelta": [10, 10] } })");
  engine::GameObject& object = engine::GameObject::Create("Item", &At<engine::RectTransform>("Holder"));
  object.AddComponent<engine::RectTransform>().SetLocalPosition({10.3f, 20.6f, 4});
  URect& rect = object.AddComponent<URect>();
  const Vector3 before = rect.worldCorners()[0];
  rect.SetPivot(ListRectPivot::TopLeft);
  EXPECT_EQ(rect.pivot(), ListRectPivot::TopLeft);
  const Vector3 local = object.GetTransform().LocalPosition();
  // The corner moved only by the rounding onto whole units.
  EXPECT_EQ(local.x, std::round(10.3f - 50));
  EXPECT_EQ(local.y, std::round(20.6f - 50 + 100));
  EXPECT_EQ(local.z, 4);
  EXPECT_NEAR(rect.worldCorners()[0].x, before.x, 0.5f);
  EXPECT_NEAR(rect.worldCorners()[0].y, before.y, 0.5f);
  // No panel: never visible.
  EXPECT_FALSE(rect.isVisible());
}

TEST_F(ListRectInScene, TheListsBoxIsCentredOnItsOriginWhateverItsPivot) {
  Build(R"({ "name": "List", "rect": { "pivot": [0, 1], "sizeDelta": [400, 600] } })");
  const engine::Transform& list = At<engine::RectTransform>("List");
  const Vector3 origin = list.Position();
  const ListBox box = ListBoxInWorld(list, 400, 600);
  EXPECT_EQ(box.mMin, (Vector2{origin.x - 200, origin.y - 300}));
  EXPECT_EQ(box.mMax, (Vector2{origin.x + 200, origin.y + 300}));
}

}  // namespace
