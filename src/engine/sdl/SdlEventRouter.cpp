/*
 * Sorts SDL events into two paths: quit and window events act on the engine directly, while
 * pointer, wheel, key and text events are queued on the current event system's input state.
 * Positions pass through one of two converters first, since mouse events carry window points and
 * finger events carry fractions of the window. The router itself remembers only which finger is
 * the pointer and whether the window has focus; losing focus clears the first and ends a held
 * press.
 */
#include "engine/sdl/SdlEventRouter.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {
namespace {

// Looked up anew for each event, so a change of current event system takes effect at once; nullptr
// when there is none.
ui::InputState* Input() {
  ui::EventSystem* system = ui::EventSystem::Current();
  return system ? &system->GetInput() : nullptr;
}

}  // namespace

// Scales points to pixels, then flips y, because SDL counts down from the top. With an 800x600
// point window on a 1600x1200 pixel screen, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlEventRouter::FromWindowPoint(Engine& engine, float x, float y) const {
  float scaleX = 1;
  float scaleY = 1;
  if (window_) {
    // On a high-density display the window's points are not its pixels.
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    if (points > 0 && pointsHigh > 0) {
      scaleX = static_cast<float>(engine.ScreenWidth()) / static_cast<float>(points);
      scaleY = static_cast<float>(engine.ScreenHeight()) / static_cast<float>(pointsHigh);
    }
  }
  return {x * scaleX, static_cast<float>(engine.ScreenHeight()) - y * scaleY};
}

// SDL gives touch positions as 0..1 of the window, so no point-to-pixel scale is needed: y 0.25 on
// a 1000 pixel high screen becomes 750.
Vector2 SdlEventRouter::FromTouch(Engine& engine, float x, float y) {
  const auto width = static_cast<float>(engine.ScreenWidth());
  const auto height = static_cast<float>(engine.ScreenHeight());
  return {x * width, height - y * height};
}

void SdlEventRouter::Handle(const SDL_Event& event, Engine& engine) {
  ui::InputState* input = Input();
  switch (event.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window, engine);
      return;
    default:
      break;
  }
  // Checked only after quit and window events, which must work even with no event system.
  if (!input) return;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Touches come as finger events; SDL's mouse copies of them would tap twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input->QueuePointerMove(FromWindowPoint(engine, static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // The move is queued before the press or release, so the button acts at this event's
      // position and not at the last motion's.
      input->QueuePointerMove(FromWindowPoint(engine, static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input->QueuePointerDown();
      } else {
        input->QueuePointerUp();
      }
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its values negated; this turns them back, so scrolling has one
      // sign convention.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input->QueueWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      return;
    }
    case SDL_FINGERDOWN:
      // One pointer: a second finger is ignored until the first lifts.
      if (finger_) return;
      finger_ = event.tfinger.fingerId;
      input->QueuePointerMove(FromTouch(engine, event.tfinger.x, event.tfinger.y));
      input->QueuePointerDown();
      return;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so this also drops motion from a finger forgotten on focus
      // loss.
      if (finger_ != event.tfinger.fingerId) return;
      input->QueuePointerMove(FromTouch(engine, event.tfinger.x, event.tfinger.y));
      return;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) return;
      finger_.reset();
      input->QueuePointerMove(FromTouch(engine, event.tfinger.x, event.tfinger.y));
      input->QueuePointerUp();
      return;
    case SDL_KEYUP:
      // Acting on release gives one back key per press, as a held key repeats only its key-down.
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        input->QueueBackKey();
      }
      return;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key.keysym, *input);
      return;
    case SDL_TEXTINPUT:
      input->QueueText(event.text.text);
      return;
    default:
      return;
  }
}

void SdlEventRouter::HandleKeyDown(const SDL_Keysym& key, ui::InputState& input) {
  using Kind = ui::TextEdit::Kind;
  const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  // Tested before the switch, so Shift+Insert and Ctrl+V or GUI+V paste and do nothing else.
  if ((command && key.sym == SDLK_v) || ((key.mod & KMOD_SHIFT) && key.sym == SDLK_INSERT)) {
    Paste(input);
    return;
  }
  // Held keys repeat, as in any text box.
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: input.QueueKey(Kind::Submit); return;
    case SDLK_BACKSPACE: input.QueueKey(Kind::Backspace); return;
    case SDLK_DELETE: input.QueueKey(Kind::Delete); return;
    case SDLK_LEFT: input.QueueKey(Kind::Left); return;
    case SDLK_RIGHT: input.QueueKey(Kind::Right); return;
    case SDLK_HOME: input.QueueKey(Kind::Home); return;
    case SDLK_END: input.QueueKey(Kind::End); return;
    // Printable keys end here; their characters arrive as SDL_TEXTINPUT.
    default: return;
  }
}

void SdlEventRouter::Paste(ui::InputState& input) {
  if (!SDL_HasClipboardText()) return;
  // What the clipboard holds may be a password: it goes to the field alone,
  // never to the log.
  char* text = SDL_GetClipboardText();
  if (!text) return;
  if (*text) input.QueueText(text);
  // SDL allocated the text, so it goes back through SDL_free, also when it was empty.
  SDL_free(text);
}

void SdlEventRouter::HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int width = event.data1;
      int height = event.data2;
      // The event's own sizes are in window points; the engine's screen size is in pixels, and the
      // pointer conversions rely on it.
      if (window_) SDL_GetWindowSizeInPixels(window_, &width, &height);
      engine.SetScreenSize(width, height);
      return;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(engine, false);
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(engine, true);
      return;
    case SDL_WINDOWEVENT_CLOSE:
      engine.RequestQuit();
      return;
    default:
      return;
  }
}

void SdlEventRouter::SetFocused(Engine& engine, bool focused) {
  // A repeated focus event stops here, so pause and resume strictly alternate.
  if (focused == focused_) return;
  focused_ = focused;
  // As a phone does it: focus goes before the pause, and the pause ends
  // before focus returns.
  if (!focused) {
    // A press the window will never see released would hold the pointer down.
    finger_.reset();
    if (ui::InputState* input = Input(); input && input->PrimaryHeld()) input->QueuePointerUp();
    engine.SetApplicationFocus(false);
    engine.SetApplicationPaused(true);
  } else {
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(true);
  }
}

}  // namespace engine::sdl
