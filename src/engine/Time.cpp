/*
 * Answers time queries from the TimeState of whichever engine is current, looked up again on each
 * call, so nothing is cached here. Only the real time since start-up also reads the clock; only
 * the time scale can be set.
 */
#include "engine/Time.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().TimeValues(); }
}  // namespace

float Time::DeltaTime() { return static_cast<float>(State().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::GameTime() { return static_cast<float>(State().gameTime); }
double Time::GameTimeAsDouble() { return State().gameTime; }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupAsDouble()); }
double Time::RealtimeSinceStartupAsDouble() {
  Engine& engine = Engine::Current();
  return engine.GetClock().Now() - engine.TimeValues().startReal;
}
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with negative values.
  if (!(scale >= 0)) {
    Log::Warning("time scale must not be negative: " + std::to_string(scale));
    return;
  }
  State().timeScale = scale;
}
int64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
