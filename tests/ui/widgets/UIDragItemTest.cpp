/*
 * Exercises UIDragItem with a scripted pointer on a scene of three homes and a team row. A Move
 * item is itself reparented to the UI root while dragged and goes home on release; a Copy item
 * stays put and a copy travels instead. After release the tests read dropSlot for the slot under
 * the pointer. All items share one drag lock on the UI manager, so most tests also check that it
 * is taken and given back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectUtility.h"
#include "ui/widgets/UIDragItem.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

// Three homes on a row with a Move item, a Copy item and an item that may not
// be dragged, and a team row below with two slots: "5" whose frame sits
// right under it, and "6" whose frame sits in an animation wrapper.
constexpr const char* kHost = R"({ "name": "DragHost",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "children": [
    { "name": "HomeA", "rect": { "anchoredPosition": [-200, 300], "sizeDelta": [200, 200] }, "children": [
      { "name": "1", "rect": { "sizeDelta": [100, 100] },
        "components": [ { "type": "Image" }, { "type": "UIDragItem", "ShowType": "Move", "ItemType": "TeamSwap" } ] } ] },
    { "name": "HomeB", "rect": { "anchoredPosition": [200, 300], "sizeDelta": [200, 200] }, "children": [
      { "name": "2", "rect": { "sizeDelta": [100, 100] },
        "components": [ { "type": "Image" }, { "type": "UIDragItem", "ShowType": "Copy", "ItemType": "TeamSwap" } ] } ] },
    { "name": "HomeC", "rect": { "anchoredPosition": [0, 300], "sizeDelta": [200, 200] }, "children": [
      { "name": "Fixed", "rect": { "sizeDelta": [100, 100] },
        "components": [ { "type": "Image" }, { "type": "UIDragItem", "ShowType": "Move", "canDrag": false } ] } ] },
    { "name": "Team", "rect": { "anchoredPosition": [0, -300], "sizeDelta": [600, 200] }, "children": [
      { "name": "5", "rect": { "anchoredPosition": [-150, 0], "sizeDelta": [150, 150] }, "children": [
        { "name": "Frame", "rect": { "sizeDelta": [150, 150] }, "components": [ { "type": "Image" } ] } ] },
      { "name": "6", "rect": { "anchoredPosition": [150, 0], "sizeDelta": [150, 150] }, "children": [
        { "name": "SingleAnimation", "rect": { "sizeDelta": [150, 150] }, "children": [
          { "name": "Frame", "rect": { "sizeDelta": [150, 150] }, "components": [ { "type": "Image" } ] } ] } ] } ] }
  ] })";

// These paths follow the names in kHost and must change with them. Each item rests at the centre
// of its home, so being home means having that parent and local position zero.
constexpr const char* kMove = "DragHost/HomeA/1";
constexpr const char* kCopy = "DragHost/HomeB/2";
constexpr const char* kFixed = "DragHost/HomeC/Fixed";

class UIDragItemTest : public WidgetTest {
 protected:
  void SetUp() override { Build(kHost); }

  UIDragItem& Item(const char* path) { return At<UIDragItem>(path); }
  // The flag belongs to the manager and not to an item, which is what lets one drag shut out the
  // others.
  bool Lock() { return Manager().IsDraging; }
  engine::Transform& RootTransform() { return Manager().UIRoot()->GetTransform(); }
  // Compares in screen space, so the result does not depend on whether the item hangs under its
  // home or under the root.
  static engine::Vector2 CentreOf(const engine::GameObject& object) {
    return engine::ui::RectUtility::ScreenCenter(*object.GetRectTransform());
  }
  // Presses on the item and moves off it far enough for the toolkit's drag
  // gesture, then on to `to`; the pointer stays down.
  void StartDrag(const char* path, engine::Vector2 to) {
    // Taken before the press, since the item may move once the drag starts.
    const engine::Vector2 from = ScreenPoint(path);
    input_->PressAt(from);
    StepFrames();
    // 40 across and 40 down is about 57 in a straight line. The frame stepped after each move lets
    // the press, the start of the drag and the move to the target be handled one after another.
    input_->MoveTo({from.x + 40, from.y - 40});
    StepFrames();
    input_->MoveTo(to);
    StepFrames();
  }
};

TEST_F(UIDragItemTest, HoldingAMoveElementLiftsItAtTheFirstCheckPastTheHoldAndReleasingSendsItHome) {
  engine::GameObject& item = At(kMove);
  engine::Transform& home = At("DragHost/HomeA").GetTransform();
  input_->PressAt(ScreenPoint(kMove));
  // Stays 0 until the lift, which also ends the loop; the 30 frames are only an upper limit.
  int liftedAt = 0;
  for (int frame = 1; frame <= 30 && !liftedAt; ++frame) {
    StepFrames();
    if (item.GetTransform().Parent() == &RootTransform()) liftedAt = frame;
  }
  // The hold is checked about every 0.3 s, and the first check after the
  // press has lasted 0.3 s lifts it.
  ASSERT_GT(liftedAt, 0) << "never lifted";
  // The press itself is handled in frame 1, so a lift seen in frame n means n - 1 frames of
  // holding.
  const double heldSeconds = (liftedAt - 1) * kFrame;
  EXPECT_GT(heldSeconds, 0.3);
  // A check just before 0.3 s passes the item over, and the next comes about 0.3 s later; the
  // remaining 0.04 is slack for whole frames.
  EXPECT_LT(heldSeconds, 0.3 + 0.34);
  EXPECT_TRUE(Lock());
  EXPECT_EQ(item.GetTransform().GetSiblingIndex(), RootTransform().ChildCount() - 1) << "drawn above everything";
  // While it is carried the item lets raycasts through, so the pointer can reach what lies beneath
  // it.
  EXPECT_FALSE(item.GetComponent<engine::ui::CanvasGroup>()->BlocksRaycasts());

  input_->Release();
  StepFrames();
  EXPECT_EQ(item.GetTransform().Parent(), &home);
  EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(item.GetComponent<engine::ui::CanvasGroup>()->BlocksRaycasts());
  EXPECT_FALSE(Lock());
}

TEST_F(UIDragItemTest, AQuickTapSnapsAMovedElementBackToItsHome) {
  engine::GameObject& item = At(kMove);
  int clicks = 0;
  Item(kMove).pointClick = [&](engine::GameObject& tapped) {
    EXPECT_EQ(&tapped, &item);
    ++clicks;
  };
  // Shifted off its home by hand, as otherwise a tap that moved nothing back would pass too.
  item.GetTransform().SetLocalPosition({30, 40, 0});
  Tap(kMove);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(Lock());
}

// `frame` is the picture the pointer is released over; `slot` is the ancestor that must be
// reported for it.
struct SlotCase {
  const char* frame;
  const char* slot;
};

class TeamDropTest : public UIDragItemTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(TeamDropTest, AMovedElementFollowsThePointerAndIsDroppedOnTheSlotOfTheFrame) {
  engine::GameObject& item = At(kMove);
  // The centre of the dragged item is expected to sit on the pointer, whatever point of the item
  // was pressed.
  const engine::Vector2 target = ScreenPoint(GetParam().frame);
  StartDrag(kMove, target);
  EXPECT_EQ(item.GetTransform().Parent(), &RootTransform());
  EXPECT_NEAR(CentreOf(item).x, target.x, 0.01f);
  EXPECT_NEAR(CentreOf(item).y, target.y, 0.01f);

  input_->Release();
  StepFrames();
  EXPECT_EQ(item.GetTransform().Parent(), &At("DragHost/HomeA").GetTransform()) << "no exchange: it goes home";
  EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  // dropSlot is still readable after the item has gone home, so an owner can act on the drop
  // afterwards.
  EXPECT_EQ(Item(kMove).dropSlot.Get(), &At(GetParam().slot));
  EXPECT_FALSE(Lock());
}

TEST_P(TeamDropTest, ACopiedElementStaysWhileItsCopyFollowsThePointerAndIsDroppedOnTheSlot) {
  engine::GameObject& item = At(kCopy);
  const engine::Vector2 target = ScreenPoint(GetParam().frame);
  StartDrag(kCopy, target);
  // Held in DragItem only during the drag; after the release below the same handle must read as
  // empty.
  engine::GameObject* copy = Item(kCopy).DragItem.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Parent(), &RootTransform());
  EXPECT_NEAR(CentreOf(*copy).x, target.x, 0.01f);
  EXPECT_NEAR(CentreOf(*copy).y, target.y, 0.01f);
  EXPECT_EQ(item.GetTransform().Parent(), &At("DragHost/HomeB").GetTransform());
  EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));

  input_->Release();
  StepFrames();
  EXPECT_FALSE(Item(kCopy).DragItem) << "the copy lives only while it is dragged";
  EXPECT_EQ(Item(kCopy).dropSlot.Get(), &At(GetParam().slot));
  EXPECT_FALSE(Lock());
}

INSTANTIATE_TEST_SUITE_P(Slots, TeamDropTest,
                         ::testing::Values(SlotCase{"DragHost/Team/5/Frame", "DragHost/Team/5"},
                                           SlotCase{"DragHost/Team/6/SingleAnimation/Frame", "DragHost/Team/6"}));

TEST_F(UIDragItemTest, DroppingOutsideAnySlotFindsNoSlot) {
  // The middle of the row is x = 0, between slot 5, which spans -225 to -75, and slot 6, which
  // spans 75 to 225, so no frame lies under the pointer.
  StartDrag(kMove, ScreenPoint("DragHost/Team"));
  input_->Release();
  StepFrames();
  EXPECT_FALSE(Item(kMove).dropSlot);
}

TEST_F(UIDragItemTest, WhileOneElementIsDraggedASecondOneIgnoresPressesAndDrags) {
  engine::GameObject& first = At(kMove);
  StartDrag(kMove, ScreenPoint("DragHost/Team"));
  ASSERT_TRUE(Lock());

  // A second finger on the copy item.
  engine::ui::PointerEventData second;
  second.position = ScreenPoint(kCopy);
  second.pointerEnter = &At(kCopy);
  UIDragItem& other = Item(kCopy);
  // input_ is busy holding the first item, so the second finger's events are passed straight to
  // the handlers.
  other.OnPointerDown(second);
  other.OnBeginDrag(second);
  // The refused press must leave no state behind, or the item could believe later that it is being
  // dragged.
  EXPECT_FALSE(other.isPointerDown);
  EXPECT_FALSE(other.isDraging);
  EXPECT_FALSE(other.DragItem);
  EXPECT_EQ(first.GetTransform().Parent(), &RootTransform()) << "the first drag goes on";

  input_->Release();
  StepFrames();
  EXPECT_FALSE(Lock());
  StartDrag(kCopy, ScreenPoint("DragHost/Team"));
  EXPECT_TRUE(Item(kCopy).DragItem) << "once the first is released, the next may be dragged";
  input_->Release();
  StepFrames();
}

TEST_F(UIDragItemTest, AnElementThatMayNotBeDraggedStaysButHoldsTheLockUntilThePointerComesUp) {
  engine::GameObject& fixed = At(kFixed);
  StartDrag(kFixed, ScreenPoint("DragHost/Team"));
  // canDrag stops the movement but not the taking of the lock, so a release is needed here as
  // well.
  EXPECT_TRUE(Lock());
  EXPECT_EQ(fixed.GetTransform().Parent(), &At("DragHost/HomeC").GetTransform());
  EXPECT_EQ(fixed.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  input_->Release();
  StepFrames();
  EXPECT_FALSE(Lock());
}

// `calls` lists the expected callbacks in order, each followed by a space, as the lambdas of the
// test append them.
struct DoubleTapCase {
  bool canDoubleClick;
  const char* calls;
};

class DragItemDoubleTapTest : public UIDragItemTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DragItemDoubleTapTest, TwoTapsWithinASecond) {
  UIDragItem& item = Item(kMove);
  std::string calls;
  item.canDoubleClick = GetParam().canDoubleClick;
  item.pointClick = [&](engine::GameObject&) { calls += "click "; };
  item.pointDoubleClick = [&](engine::GameObject&) { calls += "double "; };
  Tap(kMove);
  // Long enough to part the two taps, short enough for the second to count as a double one.
  input_->StepSeconds(0.4);
  Tap(kMove);
  EXPECT_EQ(calls, GetParam().calls);
}

// With double clicks on, the first tap still reports a click at once and the second reports a
// double click in place of a click; with them off, both are plain clicks.
INSTANTIATE_TEST_SUITE_P(Settings, DragItemDoubleTapTest,
                         ::testing::Values(DoubleTapCase{true, "click double "}, DoubleTapCase{false, "click click "}));

}  // namespace
