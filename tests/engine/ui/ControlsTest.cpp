#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

class Controls : public testing::UiTest {};

TEST_F(Controls, EventListenersChangedDuringDispatchCountFromTheNextCall) {
  UiEvent<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference; its real value arrives
  // only when the second listener is added.
  ListenerId second = 0;
  event.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // Both changes are made while the event is being invoked. The running call keeps to the
    // listeners it started with: the second is still called and the added one is not.
    event.RemoveListener(second);
    event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  event.RemoveAllListeners();
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(Controls, AListenerWhoseOwnerIsGoneIsDroppedAndAThrowingOneIsLogged) {
  LogCapture log;
  GameObject& window = GameObject::Create("Window");
  UiEvent<> event;
  int calls = 0;
  // The handle ties this listener to the window's lifetime; the other two have no owner.
  event.AddListener([&] { ++calls; }, Handle<Object>(&window));
  event.AddListener([] { throw std::runtime_error("boom"); });
  event.AddListener([&] { ++calls; });
  event.Invoke();
  // The first and third listeners ran, so the exception in between did not stop the dispatch.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  DestroyImmediate(window);
  event.Invoke();
  // With the window destroyed only the third listener counts, taking 2 to 3. The throwing one
  // stays in the list, which is why two remain.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndTellsEachChange) {
  GameObject& root = GameObject::Create("Group");
  ToggleGroup& group = root.AddComponent<ToggleGroup>();
  std::vector<std::string> changes;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Toggle& toggle = GameObject::Create("T" + std::to_string(i), &root.GetTransform()).AddComponent<Toggle>();
    toggle.SetGroup(&group);
    toggle.OnValueChanged().AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  // The toggle that gives way reports its change before the newly chosen one does.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  toggles[2]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[2]->IsOn());
  group.SetAllowSwitchOff(true);
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Controls, CanvasDrawsBackToFrontWithGroupAlphaAndTextRuns) {
  GameObject& canvas = GameObject::Create("Root");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& faded = GameObject::Create("Faded", &canvas.GetTransform());
  faded.AddComponent<RectTransform>();
  // The group's alpha multiplies the image's own: 0.5 * 1 gives the 0.5 expected in the quad.
  faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  faded.AddComponent<Image>().SetColor({1, 0, 0, 1});
  GameObject& label = GameObject::Create("Label", &canvas.GetTransform());
  label.AddComponent<RectTransform>().SetSizeDelta({400, 40});
  Text& text = label.AddComponent<Text>();
  text.SetText("HP <color=#00FF00>100</color>");
  text.SetFontSize(20);
  input_->StepFrames();

  const auto& renderer = static_cast<const NullRenderer&>(engine_->GetRenderer());
  // The label adds no quad, only text. Its colour tag splits it into two runs, and the space
  // before the tag stays in the first.
  ASSERT_EQ(renderer.Quads().size(), 1u);
  EXPECT_EQ(renderer.Quads()[0].color, (Color{1, 0, 0, 0.5f}));
  ASSERT_EQ(renderer.Texts().size(), 2u);
  EXPECT_EQ(renderer.Texts()[0].text, "HP ");
  EXPECT_EQ(renderer.Texts()[1].text, "100");
  EXPECT_EQ(renderer.Texts()[1].color, (Color{0, 1, 0, 1}));
  // The second run starts where the first ends: three narrow characters of 10.
  EXPECT_FLOAT_EQ(renderer.Texts()[1].rect.x - renderer.Texts()[0].rect.x, 30);
}

TEST_F(Controls, TextPreferredSizeFollowsTheFontMetricsAndWrapsAtItsWidth) {
  GameObject& object = GameObject::Create("Label");
  object.AddComponent<RectTransform>().SetSizeDelta({60, 0});
  Text& text = object.AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("<color=#FF0000>abcd</color> efgh\n中文");
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 90);   // "abcd efgh", tags not counted
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 60);  // "abcd", "efgh", "中文" at 60 wide
  // Without wrapping only the line feed breaks the text, leaving two lines of 20.
  text.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 40);
}

}  // namespace
}  // namespace engine::ui
