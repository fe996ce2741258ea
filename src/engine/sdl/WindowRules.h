#pragma once

#include <string_view>

namespace engine::sdl {

// The size of a window in points.
struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Choices made when the desktop window opens, as pure functions.
namespace WindowRules {

// The largest size of the given aspect (width to height) that fits in the
// bounds; nothing (0 by 0) for empty bounds.
[[nodiscard]] WindowSize LargestFitting(WindowSize bounds, int aspectWidth, int aspectHeight);

// Whether a window on the video driver SDL chose can be seen. Its offscreen
// and dummy drivers open windows that show nothing; SDL falls back to them
// when there is no display, so they count only when asked for by name in
// `asked` (SDL_VIDEODRIVER, a comma-separated list).
[[nodiscard]] bool DriverShowsWindow(std::string_view driver, std::string_view asked);

}  // namespace WindowRules
}  // namespace engine::sdl
