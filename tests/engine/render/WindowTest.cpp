#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/sdl/SdlEventRouter.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/render/RenderFixture.h"

namespace engine::sdl {
namespace {

// A headless engine with the UI toolkit, so routed input lands in the event
// system's queue; the router is given no window, so points are pixels.
class EventRouting : public ::testing::Test {
 protected:
  EventRouting() {
    EngineOptions options;
    options.clock = &clock_;
    engine_ = std::make_unique<Engine>(std::move(options));
    ui::InstallUi(*engine_);
  }

  // Routes the events and opens the frame that sees them.
  const ui::InputState& Route(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) router_.Handle(event, *engine_);
    ui::InputState& input = ui::EventSystem::Current()->GetInput();
    input.BeginFrame();
    return input;
  }

  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event KeyUp(SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
  }
  static SDL_Event Window(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    return event;
  }

  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  SdlEventRouter router_{nullptr};
};

TEST_F(EventRouting, TheLeftButtonAndTheFirstFingerAreThePointerWithTheOriginBottomLeft) {
  const float height = static_cast<float>(engine_->ScreenHeight());
  const float width = static_cast<float>(engine_->ScreenWidth());

  const ui::InputState& clicked = Route({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
  EXPECT_TRUE(clicked.PrimaryPressedThisFrame());
  EXPECT_EQ(clicked.PointerPosition().x, 10);
  EXPECT_EQ(clicked.PointerPosition().y, height - 20);
  EXPECT_TRUE(Route({Mouse(SDL_MOUSEBUTTONUP, 10, 20)}).PrimaryReleasedThisFrame());

  // SDL's mouse copy of a touch and other buttons press nothing.
  EXPECT_FALSE(Route({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).PrimaryHeld());
  EXPECT_FALSE(Route({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)}).PrimaryHeld());

  const ui::InputState& touched = Route({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  EXPECT_TRUE(touched.PrimaryPressedThisFrame());
  EXPECT_EQ(touched.PointerPosition().x, width * 0.5f);
  EXPECT_EQ(touched.PointerPosition().y, height * 0.75f);
  // A second finger neither moves nor lifts the pointer.
  const ui::InputState& second = Route({Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
  EXPECT_TRUE(second.PrimaryHeld());
  EXPECT_EQ(second.PointerPosition().x, width * 0.5f);
  EXPECT_TRUE(Route({Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)}).PrimaryReleasedThisFrame());
}

TEST_F(EventRouting, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    bool back;
  };
  for (const Case& c : {Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true}, Case{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, true},
                        Case{SDLK_a, SDL_SCANCODE_A, false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Route({KeyUp(c.key, c.scancode)}).BackReleasedThisFrame(), c.back);
  }
}

class Notified final : public Behaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }
};

TEST_F(EventRouting, LosingFocusPausesOnceAndRegainingItResumesAndACloseAsksToQuit) {
  std::vector<std::string> calls;
  GameObject::Create("Listener").AddComponent<Notified>().calls = &calls;
  // A press the window will not see released is let go.
  Route({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});

  const ui::InputState& input =
      Route({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.PrimaryHeld());
  Route({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  EXPECT_FALSE(engine_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Route({quit});
  EXPECT_TRUE(engine_->QuitRequested());
}

// The real window path on SDL's dummy video driver: no display needed.
class WindowRun : public ::testing::Test {
 protected:
  WindowRun() {
    // An explicit driver (x11 under Xvfb, say) is honoured; otherwise no display is assumed.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
};

TEST_F(WindowRun, TapsInTheWindowReachTheSampleAndTheFrameReadsBack) {
  auto window = SdlWindow::Open("test");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->PixelWidth(), SdlWindow::kDefaultWidth);
  ManualClock clock;
  EngineOptions options;
  options.clock = &clock;
  options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
  auto renderer = SdlRenderer::CreateForWindow(window->Get(), std::make_shared<FontSet>(FontSettings{}));
  ASSERT_NE(renderer, nullptr);
  SdlRenderer& drawing = *renderer;
  options.renderer = std::move(renderer);
  options.screenWidth = window->PixelWidth();
  options.screenHeight = window->PixelHeight();
  Engine engine(std::move(options));
  ui::InstallUi(engine);
  GameObject& sample = Instantiate(*Resources::Load<Template>("UI/Sample/p_UISample"));
  sample.SetName("Sample");
  auto frame = [&] {
    window->PumpEvents(engine);
    clock.Advance(1.0 / 30);
    engine.Step();
  };
  frame();

  const Vector2 toggle = *ui::ScriptedInput::ScreenPointOf("Sample/Toggle");
  // Window points have their origin top left.
  const int x = static_cast<int>(toggle.x);
  const int y = window->PixelHeight() - static_cast<int>(toggle.y);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  frame();
  frame();
  EXPECT_TRUE(GameObject::Find("Sample/Toggle")->GetComponent<ui::Toggle>()->IsOn());

  UniqueSurface shot = drawing.CaptureFrame();
  ASSERT_NE(shot, nullptr);
  const testing::Picture picture(std::move(shot));
  ASSERT_EQ(picture.Width(), SdlWindow::kDefaultWidth);
  EXPECT_TRUE(testing::Near(picture.At(toggle.x, toggle.y), {26, 179, 26})) << "the check mark shows";
  EXPECT_TRUE(drawing.SaveScreenshot(testing::TestFolder() / "window.png"));

  // A resized window resizes the screen and the frame.
  SDL_SetWindowSize(&window->Get(), 300, 500);
  frame();
  EXPECT_EQ(engine.ScreenWidth(), 300);
  EXPECT_EQ(engine.ScreenHeight(), 500);
  UniqueSurface resized = drawing.CaptureFrame();
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->w, 300);
}

}  // namespace
}  // namespace engine::sdl
