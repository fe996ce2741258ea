/*
 * Chooses the clock anew on each call by asking whether an engine exists.
 */
#include "app/ClientRealTime.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/RealTimeClock.h"

double ClientRealSeconds() {
  return engine::Engine::Exists() ? engine::Time::RealtimeSinceStartupAsDouble() : platform::MonotonicSeconds();
}
