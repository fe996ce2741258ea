/*
 * Checks two rules about windows from tables of cases, without opening one: the size chosen for a
 * 9 by 16 window within given bounds, and whether a video driver counts as showing a window.
 */
#include "engine/sdl/WindowRules.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(WindowRules, TheLargestSizeOfTheAspectFitsInsideTheBounds) {
  struct Case {
    WindowSize bounds;
    WindowSize fitted;
  };
  for (const Case& c : {
           // 1080 * 9 / 16 is 607.5 and the fraction is cut, giving 607; rounding up would break
           // the aspect's bound.
           Case{{1920, 1080}, {607, 1080}},  // a landscape desktop: the height decides
           Case{{1280, 1024}, {576, 1024}},
           Case{{1080, 1920}, {1080, 1920}},  // exactly 9:16
           Case{{1080, 2400}, {1080, 1920}},  // a tall phone: the width decides
           Case{{500, 500}, {281, 500}},
           Case{{0, 768}, {0, 0}},
           Case{{-5, 768}, {0, 0}},
       }) {
    SCOPED_TRACE(std::to_string(c.bounds.width) + "x" + std::to_string(c.bounds.height));
    const WindowSize fitted = WindowRules::LargestFitting(c.bounds, 9, 16);
    EXPECT_EQ(fitted, c.fitted);
    // Bounds of -5 must give a size of 0, so a negative bound is raised to 0 before the
    // comparison.
    EXPECT_LE(fitted.width, std::max(c.bounds.width, 0));
    EXPECT_LE(fitted.height, std::max(c.bounds.height, 0));
  }
}

TEST(WindowRules, DriversThatShowNothingCountOnlyWhenAskedForByName) {
  struct Case {
    const char* driver;
    const char* asked;
    bool shows;
  };
  for (const Case& c : {
           // The asked string is a comma-separated list, matched without regard to case. A driver
           // that does show windows passes even when another was asked for.
           Case{"x11", "", true},
           Case{"wayland", "x11", true},
           Case{"offscreen", "", false},  // SDL's fall-back without a display
           Case{"dummy", "", false},
           Case{"offscreen", "x11,wayland", false},
           Case{"offscreen", "x11,offscreen", true},
           Case{"dummy", "DUMMY", true},
       }) {
    SCOPED_TRACE(std::string(c.driver) + " asked " + c.asked);
    EXPECT_EQ(WindowRules::DriverShowsWindow(c.driver, c.asked), c.shows);
  }
}

}  // namespace
}  // namespace engine::sdl
