/*
 * Pure rules for the window, free of SDL calls: the largest size of a given shape within bounds,
 * and whether a video driver counts as visible.
 */
#include "engine/sdl/WindowRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace engine::sdl::WindowRules {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

WindowSize LargestFitting(WindowSize bounds, int aspectWidth, int aspectHeight) {
  if (bounds.width <= 0 || bounds.height <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {};
  // The full height, unless that would be wider than the bounds.
  const int64_t heightForWidth = int64_t{bounds.width} * aspectHeight / aspectWidth;
  // For 9:16 in 1920x1040 the width would allow 3413, so the height is 1040 and the width 585. In
  // 400x1040 the width limits it to 399x711, rounded down.
  const int height = static_cast<int>(std::min<int64_t>(bounds.height, heightForWidth));
  const int width = static_cast<int>(int64_t{height} * aspectWidth / aspectHeight);
  return {width, height};
}

bool DriverShowsWindow(std::string_view driver, std::string_view asked) {
  if (!SameName(driver, "offscreen") && !SameName(driver, "dummy")) return true;
  // Walks the comma-separated names: "x11,dummy" accepts the dummy driver on the second pass,
  // while an empty list accepts neither.
  while (!asked.empty()) {
    const size_t comma = asked.find(',');
    if (SameName(asked.substr(0, comma), driver)) return true;
    if (comma == std::string_view::npos) break;
    asked.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace engine::sdl::WindowRules
