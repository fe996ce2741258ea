#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where the engine's random numbers come from: 32 uniform bits per call.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t NextUInt() = 0;
};

// The engine's one random source for the whole process, seeded from the
// system at first use. Tests seed it or replace its source. Main thread only.
class Random {
 public:
  // Uniform in [min, max], both ends included.
  [[nodiscard]] static float Range(float min, float max);
  // Uniform in [min, max): the upper end is excluded; min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
  // Uniform in [0, 1].
  [[nodiscard]] static float Value();

  static void Seed(uint32_t seed);
  // Replaces the source (nullptr restores a system-seeded one); returns the
  // previous one.
  static std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
};

}  // namespace engine
