/*
 * Tries the mixer device unless the run is headless, and falls back to the null device when that
 * yields nothing.
 */
#include "engine/sdl/AudioDeviceFactory.h"

#include "engine/NullAudioDevice.h"
#include "engine/sdl/MixerAudioDevice.h"

namespace engine::sdl {

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
  if (!headless) {
    if (auto mixer = MixerAudioDevice::Open()) return mixer;
  }
  return std::make_unique<NullAudioDevice>();
}

}  // namespace engine::sdl
