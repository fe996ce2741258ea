#pragma once

#include <atomic>
#include <functional>

namespace engine {

class Engine;
class ManualClock;

// Drives an engine's frames. Headless: as fast as asked, moving a manual clock
// by one target frame time per frame so runs are repeatable. Real time: at the
// target frame rate on the engine's clock until stop is set or the game asks
// to quit, calling beforeEachFrame (a window's event pump) ahead of each
// frame. Both send OnApplicationQuit at the end.
class FrameRunner {
 public:
  static void RunHeadless(Engine& engine, ManualClock& clock, int frames);
  static void RunRealTime(Engine& engine, const std::atomic<bool>& stop,
                          const std::function<void()>& beforeEachFrame = {});
};

}  // namespace engine
