#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

// Plays a sound faster or slower by resampling it: interleaved 16-bit frames
// in, frames / pitch frames out, by linear interpolation (pitch 2 is twice as
// fast and an octave up, as a pitch control does). SDL_mixer has no pitch of
// its own. Pure; any thread.
[[nodiscard]] std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace engine::sdl
