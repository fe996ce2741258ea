/*
 * Plays scripted presses, holds and moves against a window's button and checks which callbacks the
 * listener fires and when the tap effect appears. The callbacks add words to one string, so a test
 * compares the kind and the order of events at once. Time passes only as the tests step it, which
 * lets them sit just on either side of a time limit. The tests on the plain window fixture cover
 * which hits count for the result window and how the effect shows a position.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/windows/ClickEffect.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/IPointerOverUI.h"
#include "ui/WindowFixture.h"

namespace {

using ui_testing::WindowTest;

// The full path from the root, through the window's layer, as Find and the scripted input take it.
constexpr const char* kButton = "UIRoot/UIWin/Normal/p_BagWindow/Center/Button";

class PointerInputTest : public WindowTest {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests may use listener_ without
  // checking it.
  void SetUp() override {
    AddWindow(WindowID::BagWindow);
    ASSERT_NE(Manager().OpenWindow(WindowID::BagWindow), nullptr);
    StepFrames();
    engine::GameObject* button = engine::GameObject::Find(kButton);
    ASSERT_NE(button, nullptr);
    listener_ = &EventTriggerListener::Get(*button);
    listener_->onClick = [this](engine::GameObject&) { calls_ += "click "; };
    listener_->onLongpress = [this](engine::GameObject&) { calls_ += "long "; };
  }
  void Tap() { ASSERT_TRUE(input_->Tap(kButton)); }
  // Taps that start the given seconds apart (a tap takes two frames).
  void TapTwice(double secondsApart) {
    Tap();
    // The first tap has already used two frames, so they are taken off the wait. Without that the
    // taps would start two frames further apart than asked.
    input_->StepSeconds(secondsApart - 2 * kFrame);
    Tap();
  }

  EventTriggerListener* listener_ = nullptr;
  std::string calls_;
};

// SetUp made the first call to Get, so this one must find the same listener and leave a single one
// on the object.
TEST_F(PointerInputTest, GetAddsTheListenerOnceAndReturnsItAfterwards) {
  EXPECT_EQ(&EventTriggerListener::Get(listener_->GetGameObject()), listener_);
  EXPECT_EQ(listener_->GetGameObject().GetComponents<EventTriggerListener>().size(), 1u);
}

// The first tap is reported as a click at once, without waiting for a second. The second then
// gives "double" in place of "click", not both.
TEST_F(PointerInputTest, ASecondTapWithinASecondIsADoubleTapWhenThereIsADoubleTapCallback) {
  listener_->onDoubleClick = [this](engine::GameObject&) { calls_ += "double "; };
  TapTwice(0.5);
  EXPECT_EQ(calls_, "click double ");
  // A third quick tap starts over as a first tap.
  input_->StepSeconds(0.2);
  // This tap also comes within a second of the one before, yet it is a click, because a double tap
  // uses up both of its taps.
  Tap();
  EXPECT_EQ(calls_, "click double click ");
}

TEST_F(PointerInputTest, WithoutADoubleTapCallbackQuickTapsAreTaps) {
  TapTwice(0.5);
  EXPECT_EQ(calls_, "click click ");
}

TEST_F(PointerInputTest, TapsMoreThanASecondApartAreNeverADoubleTap) {
  listener_->onDoubleClick = [this](engine::GameObject&) { calls_ += "double "; };
  TapTwice(1.2);
  EXPECT_EQ(calls_, "click click ");
}

// Together with the next test this places the limit: a hold of 0.3 seconds is a long press and one
// of 0.1 is not. The long press fires during the hold, so its word comes before the click.
TEST_F(PointerInputTest, HoldingFiresTheLongPressOnceAndTheReleaseStillTaps) {
  ASSERT_TRUE(input_->Hold(kButton, 0.3));
  EXPECT_EQ(calls_, "long click ");
}

TEST_F(PointerInputTest, AShortPressIsNoLongPress) {
  ASSERT_TRUE(input_->Hold(kButton, 0.1));
  EXPECT_EQ(calls_, "click ");
}

// At double speed 0.15 seconds of holding count as 0.3, the length that fires at normal speed.
TEST_F(PointerInputTest, TheLongPressFollowsTheBattleSpeed) {
  engine::Time::SetTimeScale(2);
  ASSERT_TRUE(input_->Hold(kButton, 0.15));
  EXPECT_EQ(calls_, "long click ");
}

TEST_F(PointerInputTest, LeavingTheControlWhilePressedCancelsTheLongPressForThatPress) {
  listener_->onExit = [this](engine::GameObject&) { calls_ += "exit "; };
  const engine::Vector2 on = *engine::ui::ScriptedInput::ScreenPointOf(kButton);
  input_->PressAt(on);
  StepFrames();
  // Moves sideways off the button with the press still down, then back onto it. The 0.5 seconds
  // that follow would be long enough for a long press of their own, but this press has lost its
  // chance.
  input_->MoveTo({on.x + 150, on.y});
  StepFrames();
  input_->MoveTo(on);
  input_->StepSeconds(0.5);
  // Checked before the release, so whatever the release itself does is not part of this test.
  EXPECT_EQ(calls_, "exit ");
  input_->Release();
  StepFrames();
}

TEST_F(PointerInputTest, APressHeldOnTheUiShowsTheTapEffectWhereItLanded) {
  // The effect's position is measured from the point (375, 667), so a press at (405, 647) must put
  // it at (30, -20).
  const engine::Vector2 point{375 + 30, 667 - 20};
  input_->PressAt(point);
  StepFrames();
  // One frame of pressing is not enough; the effect appears in the second.
  EXPECT_EQ(engine::GameObject::Find("UIRoot/Effect/Click"), nullptr);
  StepFrames();
  engine::GameObject* effect = engine::GameObject::Find("UIRoot/Effect/Click");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(Manager().TapEffect(), effect->GetComponent<ClickEffect>());
  EXPECT_NEAR(effect->GetTransform().LocalPosition().x, 30, 0.001f);
  EXPECT_NEAR(effect->GetTransform().LocalPosition().y, -20, 0.001f);
  input_->Release();
  StepFrames();

  // The same effect is reused and replayed at the next press.
  input_->PressAt({375, 667});
  StepFrames(2);
  EXPECT_EQ(effect->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  ClickEffect* click = Manager().TapEffect();
  // Fatal, because the two entries are indexed next.
  ASSERT_EQ(click->listallparticle.size(), 2u);
  EXPECT_TRUE(click->listallparticle[0]->IsPlaying());
  EXPECT_TRUE(click->listallparticle[1]->IsPlaying());
  input_->Release();
  StepFrames();
}

// The whole tap takes two frames, so the press is already let go when the effect would appear.
TEST_F(PointerInputTest, APressLetGoInTheNextFrameShowsNoTapEffect) {
  Tap();
  StepFrames();
  EXPECT_EQ(Manager().TapEffect(), nullptr);
}

TEST_F(PointerInputTest, APressOutsideEveryUiElementShowsNoTapEffect) {
  Manager().CloseAllWindow();
  input_->PressAt({375, 667});
  // One frame more than a press on the UI needs to show the effect.
  StepFrames(3);
  EXPECT_FALSE(IPointerOverUI::Instance().IsPointerOverUIObject());
  EXPECT_EQ(Manager().TapEffect(), nullptr);
  input_->Release();
  StepFrames();
}

TEST_F(WindowTest, OnlyHitsInTheCentreOfTheResultWindowFeedTheRepeatedTapDetector) {
  AddWindow(WindowID::FightResultWindow);
  AddWindow(WindowID::BagWindow);
  Window* result = Manager().OpenWindow(WindowID::FightResultWindow);
  Window* bag = Manager().OpenWindow(WindowID::BagWindow);
  ASSERT_TRUE(result && bag);
  const auto hitAt = [](Window* window, const char* path) {
    engine::ui::RaycastResult hit;
    // The path must exist in the window, since the found node is dereferenced unchecked.
    hit.gameObject = &window->GetTransform().Find(path)->GetGameObject();
    return IPointerOverUI::IsResultCentreHit(hit);
  };
  // A control directly under "Center" has the window's layer as grandparent.
  EXPECT_FALSE(hitAt(result, "Center/Button"));
  // One more level makes "Center" the grandparent of the hit. The same path in the bag window must
  // still be refused, so both the depth and the window count.
  engine::GameObject& panel = engine::GameObject::Create("Panel", result->GetTransform().Find("Center"));
  engine::GameObject::Create("Hit", &panel.GetTransform());
  EXPECT_TRUE(hitAt(result, "Center/Panel/Hit"));
  engine::GameObject& other = engine::GameObject::Create("Panel", bag->GetTransform().Find("Center"));
  engine::GameObject::Create("Hit", &other.GetTransform());
  EXPECT_FALSE(hitAt(bag, "Center/Panel/Hit"));
}

TEST_F(WindowTest, ShowPosWritesThePositionAndClearsItASecondLater) {
  // Gives the effect a Text child for ShowPos to write in. It must be added before the press that
  // creates the effect.
  AddTemplate("Art/Effect/Click/Click", R"({ "name": "Click", "rect": {}, "components": [ { "type": "ClickEffect" } ],
      "children": [ { "name": "Text", "rect": {}, "components": [ { "type": "Text" } ] } ] })");
  AddWindow(WindowID::BagWindow);
  ASSERT_NE(Manager().OpenWindow(WindowID::BagWindow), nullptr);
  input_->PressAt({375, 667});
  StepFrames(2);
  ClickEffect* effect = Manager().TapEffect();
  ASSERT_NE(effect, nullptr);
  effect->ShowPos({12.5f, -3});
  auto* text = effect->GetTransform().Find("Text")->GetGameObject().GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->GetText(), "(12.5,-3)");
  EXPECT_EQ(effect->GetTransform().LocalPosition(), (engine::Vector3{12.5f, -3, 0}));
  // The two waits add up to 0.9 and then 1.1 seconds, on either side of the second after which the
  // text is cleared.
  input_->StepSeconds(0.9);
  EXPECT_EQ(text->GetText(), "(12.5,-3)");
  input_->StepSeconds(0.2);
  EXPECT_EQ(text->GetText(), "");
}

}  // namespace
