#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <optional>

#include "engine/Math.h"

namespace engine {
class Engine;
}
namespace engine::ui {
class InputState;
}

namespace engine::sdl {

// Turns SDL's window events into the engine's: the mouse's left button and
// the first finger on a touch screen into the UI's one pointer (in screen
// pixels, origin bottom left), the wheel into scrolling, Escape and the
// Android back key into the back key, text input (typed or from an input
// method), a paste (Ctrl+V, Shift+Insert) of the clipboard's text and the
// editing keys (Enter, Backspace, Delete, arrows, Home, End) into editing,
// focus loss and regain into the pause and focus notifications, a close into
// a quit request. Pointer input goes where the scripted test input goes: the
// event system's input queue. Owned by the window; main thread.
class SdlEventRouter {
 public:
  // The window converts its points to pixels; nullptr takes them as equal.
  explicit SdlEventRouter(SDL_Window* window) : window_(window) {}

  void Handle(const SDL_Event& event, Engine& engine);
  [[nodiscard]] bool Focused() const { return focused_; }

 private:
  [[nodiscard]] Vector2 FromWindowPoint(Engine& engine, float x, float y) const;
  [[nodiscard]] static Vector2 FromTouch(Engine& engine, float x, float y);
  void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine);
  static void HandleKeyDown(const SDL_Keysym& key, ui::InputState& input);
  static void Paste(ui::InputState& input);
  void SetFocused(Engine& engine, bool focused);

  SDL_Window* window_;
  std::optional<SDL_FingerID> finger_;
  bool focused_ = true;
};

}  // namespace engine::sdl
