/*
 * Reads the engine's game time and time scale, checking first that an engine exists.
 */
#include "net/NetClock.h"

#include "engine/Engine.h"
#include "engine/Time.h"

double EngineNetClock::GameTime() const { return engine::Engine::Exists() ? engine::Time::GameTimeAsDouble() : 0.0; }

float EngineNetClock::TimeScale() const { return engine::Engine::Exists() ? engine::Time::TimeScale() : 1.0f; }
