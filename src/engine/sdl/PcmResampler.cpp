/*
 * Computes each output frame on its own by reading the input at a fractional position and blending
 * the two frames around it, channel by channel.
 */
#include "engine/sdl/PcmResampler.h"

#include <cmath>

namespace engine::sdl {

std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch) {
  std::vector<int16_t> out;
  if (!samples || frames == 0 || channels <= 0 || !(pitch > 0)) return out;
  // Rounding down keeps the read positions inside the input: 5 frames at pitch 2 give 2, read at 0
  // and 2.
  const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch));
  const auto width = static_cast<size_t>(channels);
  out.resize(outFrames * width);
  for (size_t frame = 0; frame < outFrames; ++frame) {
    const double position = static_cast<double>(frame) * pitch;
    const auto first = static_cast<size_t>(position);
    // The last input frame has no successor, so it is blended with itself.
    const size_t second = first + 1 < frames ? first + 1 : first;
    const double weight = position - static_cast<double>(first);
    for (size_t channel = 0; channel < width; ++channel) {
      const double a = samples[first * width + channel];
      const double b = samples[second * width + channel];
      out[frame * width + channel] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
    }
  }
  return out;
}

}  // namespace engine::sdl
