#pragma once

#include "engine/sdl/SdlLibraries.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Keeps SDL's text input on while an input field has the focus, and tells the
// input method where that field is, so its candidate list opens beside it.
// Off otherwise, so keys pressed while playing never start an input method.
// Owned by the window, which syncs it before reading each frame's events;
// main thread.
class SdlTextInput {
 public:
  // nullptr takes window points as screen pixels.
  explicit SdlTextInput(SDL_Window* window);

  void Sync(Engine& engine);
  [[nodiscard]] bool Active() const { return active_; }

 private:
  SDL_Window* window_;
  bool active_ = false;
  SDL_Rect area_{};
};

}  // namespace engine::sdl
