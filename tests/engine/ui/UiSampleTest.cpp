/*
 * Loads the sample window and works its controls through the scripted player, so taps, drags,
 * wheel steps and typing reach them as input rather than as direct calls. Each test loads its own
 * window, attaches listeners that count or collect events, acts, and then checks both the events
 * and the resulting state. Object paths start at "Sample", the name the fixture gives the root,
 * and controls are fetched only after loading. Expected positions and sizes follow from the
 * template's layout, so a change to the template can call for new numbers here.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

class UiSample : public testing::UiTest {};

TEST_F(UiSample, BuildsHeadlessWithEveryControlAndNoComplaint) {
  // Must exist before the window is built, or complaints made while building would be missed.
  LogCapture log;
  LoadSample();
  input_->StepFrames(2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_NE(At<Slider>("Slider").FillRect(), nullptr);
  EXPECT_NE(At<InputField>("InputPassword").TextComponent(), nullptr);
  EXPECT_NE(At<Dropdown>("Dropdown").Template(), nullptr);
  EXPECT_NE(At<ScrollRect>("Scroll View").Content(), nullptr);
  EXPECT_EQ(At<Text>("Dropdown/Label").GetText(), "普通");
}

TEST_F(UiSample, TapReachesTheTopmostButtonAndNotTheOneUnderIt) {
  LoadSample();
  int front = 0;
  int back = 0;
  At<Button>("ButtonFront").OnClick().AddListener([&] { ++front; });
  At<Button>("ButtonBack").OnClick().AddListener([&] { ++back; });

  ASSERT_TRUE(input_->Tap("Sample/ButtonFront"));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);

  // The part of the back button the front one does not cover still takes taps.
  const Vector2 centre = *ScriptedInput::ScreenPointOf("Sample/ButtonBack");
  // Screen y grows upwards, so this point is 40 below the centre of the back button.
  input_->TapAt({centre.x, centre.y - 40});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);

  // Hits come topmost first. Only the first two are checked, since objects behind the buttons may
  // be hit as well.
  const auto hits = EventSystem::Current()->RaycastAll(*ScriptedInput::ScreenPointOf("Sample/ButtonFront"));
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "ButtonFront");
  EXPECT_EQ(hits[1].gameObject->Name(), "ButtonBack");
}

TEST_F(UiSample, ACanvasGroupThatLetsRaycastsThroughStopsATap) {
  LoadSample();
  int clicks = 0;
  At<Button>("Blocked/ButtonBlocked").OnClick().AddListener([&] { ++clicks; });
  // A true result does not mean that the button was clicked: here the tap is delivered and the
  // count stays at 0.
  ASSERT_TRUE(input_->Tap("Sample/Blocked/ButtonBlocked"));
  EXPECT_EQ(clicks, 0);

  At<CanvasGroup>("Blocked").SetBlocksRaycasts(true);
  ASSERT_TRUE(input_->Tap("Sample/Blocked/ButtonBlocked"));
  EXPECT_EQ(clicks, 1);

  // Not interactable: hit, but the button does not react.
  At<CanvasGroup>("Blocked").SetInteractable(false);
  // The group still blocks raycasts from the step before, so this isolates the effect of
  // interactability.
  ASSERT_TRUE(input_->Tap("Sample/Blocked/ButtonBlocked"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSample, DragScrollsAndSettlesWithinTheElasticBounds) {
  LoadSample();
  ScrollRect& scroll = At<ScrollRect>("Scroll View");
  RectTransform& content = *scroll.Content();
  // Eight cells in three rows with padding: 340 high in a 240-high viewport.
  ASSERT_FLOAT_EQ(content.GetRect().height, 340);
  ASSERT_FLOAT_EQ(content.AnchoredPosition().y, 0);

  int buttonsTapped = 0;
  At<Button>("ButtonFront").OnClick().AddListener([&] { ++buttonsTapped; });
  const Vector2 start = *ScriptedInput::ScreenPointOf("Sample/Scroll View");
  std::vector<Vector2> path;
  // Eleven points 30 apart, 300 in all, which is well past the 100 that can be scrolled (340 less
  // 240).
  for (int i = 0; i <= 10; ++i) path.push_back({start.x, start.y + 30.0f * static_cast<float>(i)});
  float furthest = 0;
  input_->PressAt(path.front());
  input_->StepFrames();
  for (size_t i = 1; i < path.size(); ++i) {
    input_->MoveTo(path[i]);
    input_->StepFrames();
    // The maximum is kept over the whole drag, so the check does not depend on where the content
    // stands at its last frame.
    furthest = std::max(furthest, content.AnchoredPosition().y);
  }
  // Pulled 300 up with 100 to scroll: past the end, but held back by the band.
  EXPECT_GT(furthest, 100);
  EXPECT_LT(furthest, 300);
  input_->Release();
  // Time for the content to spring back to the end of its range; the velocity must then be exactly
  // zero, not merely small.
  input_->StepSeconds(2);
  EXPECT_NEAR(content.AnchoredPosition().y, 100, 0.5f);
  EXPECT_EQ(scroll.Velocity().y, 0);
  EXPECT_FALSE(scroll.Dragging());
  // The normalized position counts from the bottom: 0 is the end of the content and 1 its top.
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 0.01f);
  EXPECT_EQ(buttonsTapped, 0);
}

TEST_F(UiSample, WheelScrollsAndTheScrollbarFollows) {
  LoadSample();
  ScrollRect& scroll = At<ScrollRect>("Scroll View");
  Scrollbar& bar = At<Scrollbar>("Scroll View/Scrollbar Vertical");
  input_->StepFrames();
  // The handle's share of the bar is the visible share of the content, about 0.706.
  EXPECT_NEAR(bar.Size(), 240.0f / 340.0f, 1e-3f);
  EXPECT_FLOAT_EQ(bar.Value(), 1);
  // One wheel step back (negative y) moves the content up by the sensitivity.
  input_->Wheel(*ScriptedInput::ScreenPointOf("Sample/Scroll View"), {0, -1});
  input_->StepFrames();
  EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 20, 1e-3f);
  // 20 of the 100 that can be scrolled leaves 1 - 20/100 = 0.8, as the bar starts at 1 at the top.
  EXPECT_NEAR(bar.Value(), 0.8f, 1e-3f);
}

TEST_F(UiSample, GridLayoutPlacesCellsAsSet) {
  LoadSample();
  struct Cell {
    const char* name;
    Vector2 anchored;  // pivot at the centre of a 100 by 100 cell, from the top left
  };
  // Centres lie 110 apart, starting 60 from the left and top edges, with three cells to a row.
  // Cell4 is therefore the second cell of the second row: 60 + 110 = 170 across and 170 down.
  for (const Cell& cell : {Cell{"Cell0", {60, -60}}, Cell{"Cell2", {280, -60}}, Cell{"Cell4", {170, -170}},
                           Cell{"Cell6", {60, -280}}}) {
    RectTransform& rect = *GameObject::Find(std::string("Sample/Scroll View/Viewport/Content/") + cell.name)
                               ->GetRectTransform();
    EXPECT_EQ(rect.AnchoredPosition(), cell.anchored) << cell.name;
    EXPECT_EQ(rect.GetRect().size(), (Vector2{100, 100})) << cell.name;
  }
  // A cell added in code is placed by the next frame's layout.
  GameObject& extra = GameObject::Create("Cell8", &At<RectTransform>("Scroll View/Viewport/Content"));
  extra.AddComponent<RectTransform>();
  input_->StepFrames();
  EXPECT_EQ(extra.GetRectTransform()->AnchoredPosition(), (Vector2{280, -280}));
}

TEST_F(UiSample, PasswordInputShowsMaskedText) {
  LoadSample();
  InputField& field = At<InputField>("InputPassword");
  std::vector<std::string> ended;
  field.OnEndEdit().AddListener([&](const std::string& text) { ended.push_back(text); });
  EXPECT_TRUE(At<Text>("InputPassword/Placeholder").Enabled());

  ASSERT_TRUE(input_->Tap("Sample/InputPassword"));
  ASSERT_TRUE(field.IsFocused());
  input_->Type("s3cret密");
  EXPECT_EQ(field.GetText(), "s3cret密");
  // One star for each character, not each byte: the text has seven characters but nine bytes.
  EXPECT_EQ(At<Text>("InputPassword/Text").GetText(), "*******");
  EXPECT_FALSE(At<Text>("InputPassword/Placeholder").Enabled());

  // Submitting ends the edit, reports the text once and drops the focus.
  input_->Submit();
  EXPECT_EQ(ended, (std::vector<std::string>{"s3cret密"}));
  EXPECT_FALSE(field.IsFocused());

  // Text set from code (a saved password) is masked the same way and limited.
  field.SetText("0123456789abcdefXYZ");
  EXPECT_EQ(field.GetText(), "0123456789abcdef");
  EXPECT_EQ(At<Text>("InputPassword/Text").GetText(), std::string(16, '*'));
}

TEST_F(UiSample, DropdownRebuildsItsRowsAtEachOpening) {
  LoadSample();
  Dropdown& dropdown = At<Dropdown>("Dropdown");
  std::vector<int> picked;
  dropdown.OnValueChanged().AddListener([&](int value) { picked.push_back(value); });

  ASSERT_TRUE(input_->Tap("Sample/Dropdown"));
  GameObject* list = dropdown.List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Name(), "Dropdown List");
  // The last sibling is drawn over the dropdown's other children.
  EXPECT_EQ(list->GetTransform().GetSiblingIndex(), dropdown.GetTransform().ChildCount() - 1);
  Transform* content = list->GetTransform().Find("Viewport/Content");
  ASSERT_NE(content, nullptr);
  // Three option rows plus the inactive row at index 0, so option n sits at child n + 1.
  ASSERT_EQ(content->ChildCount(), 4);
  EXPECT_FALSE(content->GetChild(0)->GetGameObject().ActiveSelf());
  const char* labels[] = {"普通", "困难", "极难"};
  for (int k = 1; k <= 3; ++k) {
    Transform* row = content->GetChild(k);
    EXPECT_EQ(row->Find("Item Label")->GetComponent<Text>()->GetText(), labels[k - 1]);
    EXPECT_EQ(row->GetComponent<Toggle>()->IsOn(), k == 1);
  }
  // A mark to recognise this row by: if the next opening reused the rows, the name would still be
  // found.
  content->GetChild(1)->GetGameObject().SetName("Marked");

  // Tapping the second option picks it and closes the list.
  ASSERT_TRUE(input_->Tap("Sample/Dropdown/Dropdown List/Viewport/Content/Item 1: 困难"));
  EXPECT_EQ(picked, (std::vector<int>{1}));
  EXPECT_EQ(dropdown.List(), nullptr);
  EXPECT_EQ(At<Text>("Dropdown/Label").GetText(), "困难");
  // The dropdown lets go of its list at once, but the object itself is looked for only after
  // another frame.
  input_->StepFrames();
  EXPECT_EQ(GameObject::Find("Sample/Dropdown/Dropdown List"), nullptr);

  dropdown.AddOptions({"封神100"});
  ASSERT_TRUE(input_->Tap("Sample/Dropdown"));
  content = dropdown.List()->GetTransform().Find("Viewport/Content");
  ASSERT_EQ(content->ChildCount(), 5);
  EXPECT_EQ(content->Find("Marked"), nullptr);
  // Child 2 is option 1, the one picked earlier, so the new rows open with the current value
  // ticked.
  EXPECT_TRUE(content->GetChild(2)->GetComponent<Toggle>()->IsOn());
  EXPECT_EQ(content->GetChild(4)->Find("Item Label")->GetComponent<Text>()->GetText(), "封神100");

  // A tap elsewhere lands on the blocker and closes the list without a pick.
  ASSERT_TRUE(input_->Tap("Sample/ButtonFront"));
  EXPECT_EQ(dropdown.List(), nullptr);
  EXPECT_EQ(picked, (std::vector<int>{1}));
}

TEST_F(UiSample, ToggleAndSliderReactToThePointer) {
  LoadSample();
  Toggle& toggle = At<Toggle>("Toggle");
  std::vector<bool> changes;
  toggle.OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  ASSERT_TRUE(input_->Tap("Sample/Toggle"));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(At<Image>("Toggle/Checkmark").CanvasAlpha(), 1);
  toggle.SetIsOn(false);  // code sets it: the listeners hear it too
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  Slider& slider = At<Slider>("Slider");
  const Rect track = RectUtility::ScreenRect(*GameObject::Find("Sample/Slider")->GetRectTransform());
  // Three quarters along the track and halfway up it. The value and the fill's right anchor must
  // both follow to 0.75.
  input_->TapAt({track.x + track.width * 0.75f, track.y + track.height * 0.5f});
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-3f);
  EXPECT_NEAR(slider.FillRect()->AnchorMax().x, 0.75f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
