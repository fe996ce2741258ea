#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlEventRouter.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The desktop window the client runs in: resizable, by default half the
// 750 by 1334 reference canvas. Each frame, before the engine steps, its
// events are handed to the engine (SdlEventRouter). Owned by main, and must
// outlive the engine whose renderer draws into it. Main thread.
class SdlWindow {
 public:
  static constexpr int kDefaultWidth = 375;
  static constexpr int kDefaultHeight = 667;

  // nullptr, with the reason logged, when there is no video driver or display.
  [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const std::string& title, int width = kDefaultWidth,
                                                       int height = kDefaultHeight);

  [[nodiscard]] SDL_Window& Get() { return *window_; }
  // The drawable size in pixels (the engine's screen size).
  [[nodiscard]] int PixelWidth() const;
  [[nodiscard]] int PixelHeight() const;

  // Hands every pending event to the engine.
  void PumpEvents(Engine& engine);

 private:
  SdlWindow(std::unique_ptr<SdlSubsystem> video, UniqueWindow window);

  std::unique_ptr<SdlSubsystem> video_;
  UniqueWindow window_;
  SdlEventRouter router_;
};

}  // namespace engine::sdl
