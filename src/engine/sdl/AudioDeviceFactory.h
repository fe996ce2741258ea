#pragma once

#include <memory>

#include "engine/AudioDevice.h"

namespace engine::sdl {

// The audio device for a run: SDL2_mixer where an audio device opens, else
// the null device that records what played (headless runs, CI, machines with
// no sound), so the game never depends on hearing anything.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace engine::sdl
