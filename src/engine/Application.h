#pragma once

namespace engine {

// Run-wide settings and requests of the current engine, as the game reaches
// them. Main thread only.
class Application {
 public:
  // Frames per second the windowed loop aims at (30 by default).
  [[nodiscard]] static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Asks the frame loop to stop after the current frame.
  static void Quit();
  [[nodiscard]] static bool IsQuitting();
};

// The screen the game draws on, in pixels.
class Screen {
 public:
  [[nodiscard]] static int Width();
  [[nodiscard]] static int Height();
};

}  // namespace engine
