#pragma once

#include <cstdint>

namespace engine {

// The frame times of the current engine, set once at the start of each frame
// from its clock. Scaled values follow the global time scale (the battle
// speed); unscaled and real ones do not. A frame's delta is capped at
// kMaxDeltaTime, as the engine does, so a stall does not jump the game ahead;
// real time since start-up is never capped. Main thread only.
class Time {
 public:
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  // Scaled seconds of this frame.
  [[nodiscard]] static float DeltaTime();
  [[nodiscard]] static float UnscaledDeltaTime();
  // Scaled seconds from the first frame to the start of this one.
  [[nodiscard]] static float GameTime();
  [[nodiscard]] static double GameTimeAsDouble();
  [[nodiscard]] static float UnscaledTime();
  // Wall seconds since the engine started, read from the clock when called.
  [[nodiscard]] static float RealtimeSinceStartup();
  [[nodiscard]] static double RealtimeSinceStartupAsDouble();
  [[nodiscard]] static float TimeScale();
  // Negative scales are refused (logged); 0 pauses scaled time.
  static void SetTimeScale(float scale);
  // The number of the frame being run, from 1; 0 before the first frame.
  [[nodiscard]] static int64_t FrameCount();
};

// The state behind Time, owned by the Engine.
struct TimeState {
  double startReal = 0;      // clock reading when the engine started
  double lastFrameReal = 0;  // clock reading at the start of the last frame
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double gameTime = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
};

}  // namespace engine
