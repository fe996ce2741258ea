#include "engine/FrameRunner.h"

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace engine {

void FrameRunner::RunHeadless(Engine& engine, ManualClock& clock, int frames) {
  for (int frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
    clock.Advance(1.0 / engine.TargetFrameRate());
    engine.Step();
  }
  engine.NotifyQuit();
}

void FrameRunner::RunRealTime(Engine& engine, const std::atomic<bool>& stop,
                              const std::function<void()>& beforeEachFrame) {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!stop.load() && !engine.QuitRequested()) {
    if (beforeEachFrame) beforeEachFrame();
    // A close request among the events ends the run before another frame.
    if (engine.QuitRequested()) break;
    engine.Step();
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / engine.TargetFrameRate()));
    const auto now = Clock::now();
    // After a long stall start the pace afresh instead of racing to catch up.
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
  engine.NotifyQuit();
}

}  // namespace engine
