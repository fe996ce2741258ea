/*
 * Checks the scroll behaviour of ScrollViewCore by driving a view whose content sits at known
 * coordinates, then reading back the content's position and the view's velocity, events or
 * scrollbar. MakeView builds the usual scene and leaves content_ at the view's top edge; a test
 * then applies drags, wheel turns, velocities or normalized positions and steps frames where the
 * view needs time to react. DragBy calls the view's drag handlers directly, while presses and
 * wheel turns go through input_. Tests that build several views destroy the canvas between them,
 * because the objects are looked up by path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/Destroy.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ScrollViewCore.h"

namespace {

using engine::Vector2;
using engine::ui::MovementType;
using engine::ui::PointerEventData;

// The scroll core alone, with a policy of choice, and its content move open
// to the test.
class ProbeScrollView final : public ScrollViewCore {
 public:
  explicit ProbeScrollView(const ScrollViewPolicy& policy = ScrollViewPolicy::List()) : ScrollViewCore(policy) {}
  using ScrollViewCore::SetContentAnchoredPosition;
};

// A 500 by 500 view at the canvas's centre (screen point (375, 667)) with a
// content 500 wide and 1000 high, anchored at the view's centre with its
// pivot at its top: at anchored y 250 its top meets the view's top, and it
// can scroll 500 units up from there.
class ScrollCore : public lists_testing::ListTest {
 protected:
  // Replaces content_ with the content of the new view, so Y() reads the latest view built. The
  // canvas of an earlier view must be destroyed before the next call.
  ProbeScrollView& MakeView(const ScrollViewPolicy& policy = ScrollViewPolicy::List(), Vector2 contentSize = {500, 1000},
                            Vector2 contentPivot = {0.5f, 1}) {
    Build(R"({ "name": "View", "rect": { "sizeDelta": [500, 500] }, "components": [ { "type": "Image" } ],
               "children": [ { "name": "Content", "rect": {} },
                 { "name": "Bar", "rect": { "anchoredPosition": [240, 0], "sizeDelta": [20, 500] },
                   "components": [ { "type": "Image" }, { "type": "Scrollbar", "direction": "BottomToTop" } ] } ] })");
    content_ = &At<engine::RectTransform>("View/Content");
    content_->SetSizeDelta(contentSize);
    content_->SetPivot(contentPivot);
    content_->SetAnchoredPosition({0, 250});
    auto& view = engine::GameObject::Find("Canvas/View")->AddComponent<ProbeScrollView>(policy);
    view.SetContent(content_);
    // The tests mostly work along y; those that move the content along x turn this axis on again.
    view.SetHorizontal(false);
    input_->StepFrames();
    return view;
  }

  PointerEventData PointerAt(Vector2 screenOffset) {
    PointerEventData data;
    data.position = centre_ + screenOffset;
    return data;
  }
  // A whole drag delivered between two frames, so it leaves no velocity.
  void DragBy(ProbeScrollView& view, Vector2 by) {
    // The press position is the view's centre, so the drag amounts to exactly the given offset. A
    // negative y pulls the content down, away from the view's top edge.
    PointerEventData data = PointerAt({});
    view.OnBeginDrag(data);
    data.position = centre_ + by;
    view.OnDrag(data);
    view.OnEndDrag(data);
  }

  // With the default content, 250 is the top end of the scroll range and 750 the bottom end.
  float Y() const { return content_->AnchoredPosition().y; }

  Vector2 centre_{375, 667};
  engine::RectTransform* content_ = nullptr;
};

TEST_F(ScrollCore, ElasticDragPastAnEdgeShowsTheRubberBandsShareOfThePull) {
  struct Case {
    float pull;
    float shown;
  };
  // (1 - 1 / (pull * 0.55 / 500 + 1)) * 500: a whole view's pull shows 0.355 of it.
  for (const Case& c : {Case{100, 49.5495f}, Case{500, 177.4194f}, Case{1000, 261.9048f}}) {
    // The pull of 100 gives 100 * 0.55 / 500 = 0.11, and (1 - 1 / 1.11) * 500 = 49.55 units shown.
    SCOPED_TRACE(c.pull);
    ProbeScrollView& view = MakeView();
    DragBy(view, {0, -c.pull});
    EXPECT_NEAR(250 - Y(), c.shown, 1e-3f);
    // Leaves content_ dangling until the next MakeView sets it, so nothing may call Y() in
    // between.
    engine::DestroyImmediate(*engine::GameObject::Find("Canvas"));
  }
}

TEST_F(ScrollCore, ReleasedPastAnEdgeTheContentSpringsBackOverATenthOfASecond) {
  // The spring has to behave alike under both policies, so they share one set of expected numbers.
  for (const ScrollViewPolicy& policy : {ScrollViewPolicy::List(), ScrollViewPolicy::Paging()}) {
    ProbeScrollView& view = MakeView(policy);
    DragBy(view, {0, -100});
    const float overshoot = 250 - Y();
    // The pull of 100 shows about 49.55 units. This guards the division below: without an
    // overshoot the ratio would mean nothing.
    ASSERT_GT(overshoot, 49);
    // A critically damped spring with smoothing time 0.1 s leaves about
    // (1 + 2) e^-2 = 0.41 of the distance after 0.1 s.
    input_->StepFrames(3);
    // Three frames of 1/30 s make the 0.1 s; 3 * e^-2 is 0.406.
    EXPECT_NEAR((250 - Y()) / overshoot, 0.405f, 0.01f);
    float previous = 250 - Y();
    for (int frame = 0; frame < 60; ++frame) {
      input_->StepFrames();
      const float remaining = 250 - Y();
      // The distance left may shrink but must not change sign, which would mean that the content
      // swung past the edge. The small tolerance absorbs float rounding.
      EXPECT_GE(remaining, -1e-4f) << "overshot the edge";
      EXPECT_LE(remaining, previous + 1e-4f);
      previous = remaining;
    }
    EXPECT_NEAR(Y(), 250, 0.01f);
    engine::DestroyImmediate(*engine::GameObject::Find("Canvas"));
  }
}

TEST_F(ScrollCore, InertiaKeepsTheRatePerSecondAndStopsBelowOneUnitPerSecond) {
  struct Case {
    float velocity;
    int lastMovingFrame;  // the velocity falls below 1 on the frame after
  };
  // The velocity after n frames is v * 0.135^(n / 30). From 50 it is still above 1 at frame 58 and
  // below it at frame 59; from -200 the same happens at frames 79 and 80.
  for (const Case& c : {Case{50, 58}, Case{-200, 79}}) {
    SCOPED_TRACE(c.velocity);
    ProbeScrollView& view = MakeView();
    // The faster case travels less than 100 units in total, so no edge is reached and the elastic
    // spring stays out of the measurement.
    content_->SetAnchoredPosition({0, 500});  // 250 units of room either way
    input_->StepFrames();
    view.SetVelocity({0, c.velocity});
    const float start = Y();
    input_->StepFrames(30);
    // Thirty frames are one second, which leaves 0.135 of the velocity: 6.75 of the 50.
    EXPECT_NEAR(view.Velocity().y, c.velocity * 0.135f, std::fabs(c.velocity) * 1e-4f);
    // The distance of 30 steps of v * r^k / 30, r = 0.135^(1/30).
    const double r = std::pow(0.135, 1.0 / 30);
    // The sum starts at k = 1 because a frame reduces the velocity before it moves the content.
    // For 50 this comes to about 20.9 units.
    const double expected = c.velocity / 30.0 * r * (1 - std::pow(r, 30)) / (1 - r);
    EXPECT_NEAR(Y() - start, expected, 0.01);
    input_->StepFrames(c.lastMovingFrame - 30);
    EXPECT_NE(view.Velocity().y, 0);
    input_->StepFrames();
    // The velocity becomes exactly zero, not just small, so the content comes to a complete rest.
    EXPECT_EQ(view.Velocity().y, 0);
    const float stopped = Y();
    input_->StepFrames(5);
    EXPECT_EQ(Y(), stopped);
    engine::DestroyImmediate(*engine::GameObject::Find("Canvas"));
  }
}

TEST_F(ScrollCore, PositionsCloserThanTheToleranceCountAsTheSame) {
  ProbeScrollView& view = MakeView();
  struct Case {
    Vector2 to;
    bool moves;  // the squared distance from (0, 0) reaches 1e-10
  };
  // Squared distances: 0.000009 gives 8.1e-11 and stays, 0.000011 gives 1.21e-10 and moves. The
  // last two cases show that both axes count together: 9.8e-11 stays and 1.13e-10 moves.
  for (const Case& c : {Case{{0.000009f, 0}, false}, Case{{0.000011f, 0}, true},
                        Case{{0.000007f, 0.000007f}, false}, Case{{0.000008f, 0.000007f}, true}}) {
    // MakeView turned this axis off, and the cases move the content along x.
    view.SetHorizontal(true);
    content_->SetAnchoredPosition({0, 0});
    view.SetContentAnchoredPosition(c.to);
    EXPECT_EQ(content_->AnchoredPosition() == c.to, c.moves) << c.to.x << ", " << c.to.y;
  }
}

TEST_F(ScrollCore, ANormalizedPositionWithinAHundredthOfAUnitLeavesContentAndVelocity) {
  ProbeScrollView& view = MakeView();
  ASSERT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
  struct Case {
    float value;  // 500 units hidden: 0.00001 is 0.005 units
    bool moves;
  };
  // A step of 0.00003 is 0.015 units, above the hundredth, so it moves the content.
  for (const Case& c : {Case{1 - 0.00001f, false}, Case{1 - 0.00003f, true}, Case{1, false}}) {
    SCOPED_TRACE(c.value);
    content_->SetAnchoredPosition({0, 250});
    // A nonzero velocity shows whether the call cleared it. No frame is stepped, so the velocity
    // itself cannot move the content before the checks.
    view.SetVelocity({0, 5});
    view.SetVerticalNormalizedPosition(c.value);
    EXPECT_EQ(Y() != 250, c.moves);
    EXPECT_EQ(view.Velocity().y, c.moves ? 0 : 5);
  }
  view.SetVerticalNormalizedPosition(0.5f);
  // Half of the 500 hidden units below the top position: 250 + 250.
  EXPECT_NEAR(Y(), 500, 1e-3f);
}

TEST_F(ScrollCore, AnAutoHideScrollbarShowsOnlyWhenTheContentExceedsTheViewByMoreThanAHundredth) {
  ProbeScrollView& view = MakeView();
  auto& bar = At<engine::ui::Scrollbar>("View/Bar");
  view.SetVerticalScrollbar(&bar);
  view.SetVerticalScrollbarVisibility(ScrollViewCore::ScrollbarVisibility::AutoHide);
  // The order makes the bar go from hidden to shown and back, so both changes are covered as well
  // as both sides of the threshold.
  for (float excess : {0.009f, 0.011f, 0.0f, 100.0f}) {
    content_->SetSizeDelta({500, 500 + excess});
    input_->StepFrames(2);
    EXPECT_EQ(bar.GetGameObject().ActiveSelf(), excess > 0.01f) << excess;
  }
}

TEST_F(ScrollCore, ClampedMovementNeverCarriesTheContentPastAnEdge) {
  ProbeScrollView& view = MakeView();
  view.SetMovementType(MovementType::Clamped);
  DragBy(view, {0, -100});
  EXPECT_FLOAT_EQ(Y(), 250);
  input_->Wheel(centre_, {0, 100});
  EXPECT_FLOAT_EQ(Y(), 250);
  // One frame at this rate would carry the content over 30 units past the top edge if nothing held
  // it.
  view.SetVelocity({0, -1000});
  for (int frame = 0; frame < 30; ++frame) {
    input_->StepFrames();
    EXPECT_GE(Y(), 250 - 1e-3f);
  }
  // The far edge holds too.
  DragBy(view, {0, 900});
  // The drag asks for 900 units where 500 are available, so the content stops at 250 + 500.
  EXPECT_FLOAT_EQ(Y(), 750);
}

TEST_F(ScrollCore, ATouchDuringAFlingStopsTheContentAtOnce) {
  ProbeScrollView& view = MakeView();
  // Leaves room on both sides, so the stop comes from the touch and not from an edge.
  content_->SetAnchoredPosition({0, 400});
  input_->StepFrames();
  view.SetVelocity({0, 300});
  input_->StepFrames();
  input_->PressAt(centre_);
  input_->StepFrames();
  EXPECT_EQ(view.Velocity().y, 0);
  const float held = Y();
  input_->StepFrames(10);
  // The pointer is still down here: holding it must not let the fling resume.
  EXPECT_EQ(Y(), held);
  input_->Release();
  input_->StepFrames();
}

TEST_F(ScrollCore, AWheelTurnForwardOnAHorizontalViewMovesTheContentLeft) {
  ProbeScrollView& view = MakeView(ScrollViewPolicy::List(), {1500, 500}, {0.5f, 0.5f});
  view.SetHorizontal(true);
  view.SetVertical(false);
  content_->SetAnchoredPosition({0, 0});
  input_->StepFrames();
  // The larger component of the turn decides. Here y wins over x and is applied with its sign
  // reversed, giving -3; in the next turn x is larger and is applied as it is, so -3 - 4 = -7.
  input_->Wheel(centre_, {1, 3});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().x, -3);
  input_->Wheel(centre_, {-4, 2});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().x, -7);
}

TEST_F(ScrollCore, ANarrowContentReadsAsOneEndAndSpringsBackToTheLeftEdge) {
  // 300 wide, pivot at its left edge, in a 500-wide view whose left edge is at x -250.
  ProbeScrollView& view = MakeView(ScrollViewPolicy::List(), {300, 500}, {0, 0.5f});
  view.SetHorizontal(true);
  view.SetVertical(false);
  struct Case {
    float left;
    float normalized;
  };
  // Content that fits has no hidden length to divide by, so the position reads 0 with its left
  // edge on or right of the view's, and 1 once it is further left. The usual ratio would give -20
  // / -200 = 0.1 for -230. No frame is stepped, so the spring does not interfere.
  for (const Case& c : {Case{-230, 0}, Case{-250, 0}, Case{-250.5f, 1}, Case{-400, 1}}) {
    content_->SetAnchoredPosition({c.left, 0});
    EXPECT_EQ(view.HorizontalNormalizedPosition(), c.normalized) << c.left;
  }
  // Starts 40 units to either side. In both cases the left edges end up aligned, although the
  // content would fit elsewhere in the view.
  for (float left : {-290.0f, -210.0f}) {
    content_->SetAnchoredPosition({left, 0});
    input_->StepSeconds(2);
    EXPECT_NEAR(content_->AnchoredPosition().x, -250, 0.01f) << left;
  }
}

}  // namespace

namespace {

TEST_F(ScrollCore, OnlyTheListsRaiseTheValueChangedEventWhileDragging) {
  struct Case {
    const char* view;
    ScrollViewPolicy policy;
    bool raisedWhileDragging;
  };
  for (const Case& c : {Case{"list", ScrollViewPolicy::List(), true}, Case{"page list", ScrollViewPolicy::PageList(), true},
                        Case{"paging view", ScrollViewPolicy::Paging(), false}}) {
    SCOPED_TRACE(c.view);
    ProbeScrollView& view = MakeView(c.policy);
    int raised = 0;
    // The listener holds a reference to the counter of this round, so the canvas is destroyed
    // before the round ends.
    view.OnValueChanged().AddListener([&](Vector2) { ++raised; });
    PointerEventData data = PointerAt({});
    view.OnBeginDrag(data);
    data.position = centre_ + Vector2{0, 40};
    view.OnDrag(data);
    // This frame falls between OnDrag and OnEndDrag, which is where the policies differ.
    input_->StepFrames();
    EXPECT_EQ(raised > 0, c.raisedWhileDragging);
    view.OnEndDrag(data);
    input_->StepFrames();
    EXPECT_GT(raised, 0) << "raised once the drag is over";
    engine::DestroyImmediate(*engine::GameObject::Find("Canvas"));
  }
}

TEST_F(ScrollCore, AnExpandingScrollbarNarrowsTheViewportOnlyWhileScrollingIsNeeded) {
  Build(R"({ "name": "View", "rect": { "sizeDelta": [500, 500] }, "components": [ { "type": "Image" } ],
             "children": [
               { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
                   "sizeDelta": [0, 0] },
                 "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1],
                     "pivot": [0, 1], "sizeDelta": [0, 1000] } } ] },
               { "name": "Bar", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 1],
                   "sizeDelta": [20, 0] },
                 "components": [ { "type": "Image" }, { "type": "Scrollbar", "direction": "BottomToTop" } ] } ] })");
  auto& viewport = At<engine::RectTransform>("View/Viewport");
  auto& content = At<engine::RectTransform>("View/Viewport/Content");
  auto& view = engine::GameObject::Find("Canvas/View")->AddComponent<ProbeScrollView>();
  view.SetHorizontal(false);
  view.SetContent(&content);
  view.SetViewport(&viewport);
  view.SetVerticalScrollbar(&At<engine::ui::Scrollbar>("View/Bar"));
  view.SetVerticalScrollbarSpacing(5);
  view.SetVerticalScrollbarVisibility(ScrollViewCore::ScrollbarVisibility::AutoHideAndExpandViewport);
  input_->StepFrames(2);
  // The bar's width of 20 plus the spacing of 5 is taken from the viewport, which otherwise
  // stretches over the whole view.
  EXPECT_FLOAT_EQ(viewport.SizeDelta().x, -25);
  EXPECT_TRUE(At<engine::ui::Scrollbar>("View/Bar").GetGameObject().ActiveSelf());

  // A height of 300 fits into the 500 of the view, so the bar hides and the viewport gets its full
  // width back.
  content.SetSizeDelta({0, 300});
  input_->StepFrames(2);
  EXPECT_FLOAT_EQ(viewport.SizeDelta().x, 0);
  EXPECT_FALSE(engine::GameObject::Find("Canvas/View")->GetTransform().Find("Bar")->GetGameObject().ActiveSelf());
}

}  // namespace
