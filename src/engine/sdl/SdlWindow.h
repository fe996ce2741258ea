#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/SdlEventRouter.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"
#include "engine/sdl/SdlTextInput.h"
#include "engine/sdl/WindowRules.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The desktop window the client runs in: resizable, and by default the
// largest 9:16 window (the shape of the 750 by 1334 reference canvas) that
// fits the display's usable area. Each frame, before the engine steps, its
// events are handed to the engine (SdlEventRouter) and text input follows the
// focused input field (SdlTextInput). Owned by main, and must outlive the
// engine whose renderer draws into it. Main thread.
class SdlWindow {
 public:
  // Used when the display does not say how big it is.
  static constexpr WindowSize kFallbackSize{375, 667};

  // nullptr, with the reason logged, when there is no video driver or no
  // display to show the window on. Without a size it fits the display.
  [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const std::string& title,
                                                       std::optional<WindowSize> size = std::nullopt);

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
  SdlTextInput textInput_;
};

}  // namespace engine::sdl
