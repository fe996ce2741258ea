/*
 * Feeds SDL events to the engine at two levels. The routing tests build events by hand, pass them
 * straight to the router and read the input state that results. The window tests push events on
 * SDL's own queue, and a real window pumps them into an engine that steps and draws a sample
 * interface. On both levels input is queued first and seen only once a frame begins, so events go
 * in before the frame that should show them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/sdl/SdlEventRouter.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/render/RenderFixture.h"

namespace engine::sdl {
namespace {

// A headless engine with the UI toolkit, so routed input lands in the event
// system's queue; the router is given no window, so points are pixels.
class EventRouting : public ::testing::Test {
 public:
  EventRouting() {
    EngineOptions options;
    options.clock = &clock_;
    engine_ = std::make_unique<Engine>(std::move(options));
    ui::InstallUi(*engine_);
  }

  // Routes the events and opens the frame that sees them.
  const ui::InputState& Route(const std::vector<SDL_Event>& events) {
    // No engine step runs here: the frame is opened on the input state alone. The returned
    // reference is to the live state, which the next call changes, so a result has to be checked
    // before more events are routed.
    for (const SDL_Event& event : events) router_.Handle(event, *engine_);
    ui::InputState& input = ui::EventSystem::Current()->GetInput();
    input.BeginFrame();
    return input;
  }

  // The default device id of 0 stands for an ordinary mouse; SDL marks the mouse events it makes
  // from touches with SDL_TOUCH_MOUSEID instead.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
  }
  // Finger positions are fractions of the window from 0 to 1, measured from the top left, whereas
  // mouse positions are in window points.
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
  static SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
  }
  static SDL_Event TextInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array. SDL_strlcpy cuts what doesn't fit and still ends
    // the string with a null.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
  }
  static SDL_Event Window(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    return event;
  }

  // Declared before the engine, which keeps a pointer to it, so that the clock is destroyed after
  // the engine.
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
  // SDL counts y down from the top and the engine counts up from the bottom, so 20 points down
  // becomes height - 20.
  EXPECT_EQ(clicked.PointerPosition().y, height - 20);
  EXPECT_TRUE(Route({Mouse(SDL_MOUSEBUTTONUP, 10, 20)}).PrimaryReleasedThisFrame());

  // SDL's mouse copy of a touch and other buttons press nothing.
  EXPECT_FALSE(Route({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).PrimaryHeld());
  EXPECT_FALSE(Route({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)}).PrimaryHeld());

  const ui::InputState& touched = Route({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  EXPECT_TRUE(touched.PrimaryPressedThisFrame());
  EXPECT_EQ(touched.PointerPosition().x, width * 0.5f);
  // A finger a quarter of the way down is three quarters of the way up.
  EXPECT_EQ(touched.PointerPosition().y, height * 0.75f);
  // A second finger neither moves nor lifts the pointer.
  const ui::InputState& second = Route({Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
  // The finger with id 7 still holds the pointer, although finger 8 was lifted in the same batch.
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
    // Back is reported on the key's release, so only key-up events are routed here.
    EXPECT_EQ(Route({KeyUp(c.key, c.scancode)}).BackReleasedThisFrame(), c.back);
  }
}

TEST_F(EventRouting, EditingKeysAndTextInputBecomeEditsInTheirOrder) {
  using Kind = ui::TextEdit::Kind;
  // Ten events give nine edits, because the letter key adds none. Return and the keypad's Enter
  // both submit.
  const ui::InputState& input = Route({KeyDown(SDLK_BACKSPACE), TextInput("中文"), KeyDown(SDLK_LEFT),
                                       KeyDown(SDLK_RIGHT), KeyDown(SDLK_HOME), KeyDown(SDLK_END), KeyDown(SDLK_DELETE),
                                       KeyDown(SDLK_a), KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER)});
  std::vector<Kind> kinds;
  for (const ui::TextEdit& edit : input.EditsThisFrame()) kinds.push_back(edit.kind);
  // A letter's key is no edit: its text comes as text input.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Backspace, Kind::Insert, Kind::Left, Kind::Right, Kind::Home, Kind::End,
                                      Kind::Delete, Kind::Submit, Kind::Submit}));
  EXPECT_EQ(input.EditsThisFrame()[1].text, "中文");
  EXPECT_TRUE(Route({}).EditsThisFrame().empty()) << "edits last one frame";
}

TEST_F(EventRouting, CtrlVAndShiftInsertPasteTheClipboardsText) {
  // SDL's clipboard needs the video subsystem to be initialised. The dummy driver provides that
  // without a display.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SdlSubsystem video(SDL_INIT_VIDEO);
  ASSERT_TRUE(video.Ok()) << video.Error();
  ASSERT_EQ(SDL_SetClipboardText("pass密"), 0);
  for (const SDL_Event& paste : {KeyDown(SDLK_v, KMOD_LCTRL), KeyDown(SDLK_INSERT, KMOD_RSHIFT)}) {
    const ui::InputState& input = Route({paste});
    // An assertion rather than an expectation, since the next lines index the first edit.
    ASSERT_EQ(input.EditsThisFrame().size(), 1u);
    EXPECT_EQ(input.EditsThisFrame()[0].kind, ui::TextEdit::Kind::Insert);
    EXPECT_EQ(input.EditsThisFrame()[0].text, "pass密");
  }
  // Plain V or Insert is no paste; an empty clipboard pastes nothing.
  EXPECT_TRUE(Route({KeyDown(SDLK_v), KeyDown(SDLK_INSERT)}).EditsThisFrame().empty());
  ASSERT_EQ(SDL_SetClipboardText(""), 0);
  EXPECT_TRUE(Route({KeyDown(SDLK_v, KMOD_LCTRL)}).EditsThisFrame().empty());
}

// Records the pause and focus callbacks in a list that belongs to the test. The pointer has to be
// set before the first callback, which writes through it unchecked.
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

  // Focus is reported lost twice in a row; the second report must add no further callbacks.
  const ui::InputState& input =
      Route({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.PrimaryHeld());
  Route({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  // Losing focus tells blur and then pause; regaining it undoes them in reverse, resume and then
  // focus.
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  EXPECT_FALSE(engine_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Route({quit});
  // SDL_QUIT only raises a request that can be read from the engine; the engine object lives on.
  EXPECT_TRUE(engine_->QuitRequested());
}

// The real window path on SDL's dummy video driver: no display needed. The
// sample is shown in a window, and the window's own events drive it.
class WindowRun : public ::testing::Test {
 protected:
  WindowRun() {
    // An explicit driver (x11 under Xvfb, say) is honoured; otherwise no display is assumed.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }

  // The set-up is a method and not part of the constructor because fatal assertions need a
  // function that returns void. They leave only this function, so a test must check
  // HasFatalFailure before it goes on.
  void Start() {
    window_ = SdlWindow::Open("test", SdlWindow::kFallbackSize);
    ASSERT_NE(window_, nullptr);
    // One window point has to equal one pixel here, because Click uses pixel positions as the
    // window points of its events.
    ASSERT_EQ(window_->PixelWidth(), SdlWindow::kFallbackSize.width);
    EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    auto renderer = SdlRenderer::CreateForWindow(window_->Get(), std::make_shared<FontSet>(FontSettings{}));
    ASSERT_NE(renderer, nullptr);
    // Taken before ownership of the renderer moves into the engine's options; afterwards the
    // unique pointer is empty.
    drawing_ = renderer.get();
    options.renderer = std::move(renderer);
    options.screenWidth = window_->PixelWidth();
    options.screenHeight = window_->PixelHeight();
    engine_ = std::make_unique<Engine>(std::move(options));
    ui::InstallUi(*engine_);
    GameObject& sample = Instantiate(*Resources::Load<Template>("UI/Sample/p_UISample"));
    // The tests find objects by paths that begin with this name.
    sample.SetName("Sample");
    Frame();
  }

  void Frame() {
    // Events are pumped before the step so that this very step sees them. The clock moves by a
    // fixed thirtieth of a second, which keeps runs independent of real time.
    window_->PumpEvents(*engine_);
    clock_.Advance(1.0 / 30);
    engine_->Step();
  }

  // A left click in the window at the centre of the object, then the two
  // frames of the press and the release.
  void Click(std::string_view path) {
    // The path must name an object that has a screen point, as the result is dereferenced at once.
    const Vector2 point = *ui::ScriptedInput::ScreenPointOf(path);
    // Window points have their origin top left.
    const int x = static_cast<int>(point.x);
    // In a window 500 pixels high, a point 120 above the bottom becomes 380 below the top.
    const int y = window_->PixelHeight() - static_cast<int>(point.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    Frame();
    Frame();
  }

  // Takes the event by value because SDL_PushEvent wants a pointer, and copies the event into its
  // queue. It returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  ManualClock clock_;
  // Declared before the engine, so that the engine and the renderer it owns are destroyed while
  // the window still exists.
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Engine> engine_;
  // Borrowed from the engine, which owns the renderer; valid only while the engine lives.
  SdlRenderer* drawing_ = nullptr;
};

TEST_F(WindowRun, TapsInTheWindowReachTheSampleAndTheFrameReadsBack) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  Click("Sample/Toggle");
  EXPECT_TRUE(GameObject::Find("Sample/Toggle")->GetComponent<ui::Toggle>()->IsOn());

  const Vector2 toggle = *ui::ScriptedInput::ScreenPointOf("Sample/Toggle");
  UniqueSurface shot = drawing_->CaptureFrame();
  // The null check has to come before the surface is moved into the picture, which leaves this
  // pointer empty.
  ASSERT_NE(shot, nullptr);
  const testing::Picture picture(std::move(shot));
  ASSERT_EQ(picture.Width(), SdlWindow::kFallbackSize.width);
  // The engine's screen point is used as it is, without the flip that Click makes for SDL.
  EXPECT_TRUE(testing::Near(picture.At(toggle.x, toggle.y), {26, 179, 26})) << "the check mark shows";
  EXPECT_TRUE(drawing_->SaveScreenshot(testing::TestFolder() / "window.png"));

  // A resized window resizes the screen and the frame.
  SDL_SetWindowSize(&window_->Get(), 300, 500);
  // The engine takes over the new size while this frame runs, so the sizes are read only
  // afterwards.
  Frame();
  EXPECT_EQ(engine_->ScreenWidth(), 300);
  EXPECT_EQ(engine_->ScreenHeight(), 500);
  UniqueSurface resized = drawing_->CaptureFrame();
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->w, 300);
}

TEST_F(WindowRun, TextInputRunsWhileAFieldIsFocusedAndTypingAndPastingReachIt) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no input method while playing";
  Click("Sample/InputPassword");
  // A frame pumps events before it steps, so a focus change made in the last step of the click may
  // meet the window only in the next frame.
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());

  // Capturing starts before the password reaches the clipboard, so the check of the log below
  // covers the typing and the paste.
  LogCapture log;
  ASSERT_EQ(SDL_SetClipboardText("hunter2"), 0);
  // An input method hands over Chinese as text input, several characters to
  // an event and several events to a frame, all of which land; Ctrl+V pastes.
  Push(EventRouting::TextInput("密码"));
  Push(EventRouting::TextInput("晨"));
  Push(EventRouting::TextInput("光勇者"));
  SDL_Event paste{};
  paste.type = SDL_KEYDOWN;
  paste.key.keysym.sym = SDLK_v;
  paste.key.keysym.mod = KMOD_LCTRL;
  Push(paste);
  Frame();
  // The reference is used again after the click further down, so the field must not be destroyed
  // in between.
  const auto& field = *GameObject::Find("Sample/InputPassword")->GetComponent<ui::InputField>();
  EXPECT_EQ(field.GetText(), "密码晨光勇者hunter2");
  // The mask has one star for each character, not each byte: six Chinese characters and the seven
  // of "hunter2" make 13, though their UTF-8 text takes 25 bytes.
  EXPECT_EQ(GameObject::Find("Sample/InputPassword/Text")->GetComponent<ui::Text>()->GetText(), "*************");
  // Text pasted into a password field must not show up in a captured log line.
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.message.find("hunter"), std::string::npos);
  UniqueSurface shot = drawing_->CaptureFrame();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(drawing_->SaveScreenshot(testing::TestFolder() / "typed.png"));

  // A click outside the field takes its focus, and SDL's text input has to stop with it.
  Click("Sample/Background");
  Frame();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowRun, WithoutASizeTheWindowIsTheLargestNineBySixteenThatFitsTheDisplay) {
  auto window = SdlWindow::Open("光野传说");
  ASSERT_NE(window, nullptr);
  SDL_Rect usable{};
  // The usable bounds leave out areas that the desktop keeps for itself, such as a task bar. The
  // expected size is worked out from them, so the test holds on displays of different sizes: 1024
  // by 768 would give 432 by 768.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int width = 0, height = 0;
  SDL_GetWindowSize(&window->Get(), &width, &height);
  EXPECT_EQ((WindowSize{width, height}), WindowRules::LargestFitting({usable.w, usable.h}, 9, 16));
  EXPECT_STREQ(SDL_GetWindowTitle(&window->Get()), "光野传说");
}

}  // namespace
}  // namespace engine::sdl
