#include "engine/Random.h"

#include <random>

namespace engine {
namespace {

class MersenneSource final : public RandomSource {
 public:
  explicit MersenneSource(uint32_t seed) : engine_(seed) {}
  uint32_t NextUInt() override { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

std::unique_ptr<RandomSource>& Source() {
  static std::unique_ptr<RandomSource> source;
  if (!source) source = std::make_unique<MersenneSource>(std::random_device{}());
  return source;
}

}  // namespace

float Random::Value() {
  // Dividing by the largest draw makes both 0 and 1 reachable.
  const double unit = static_cast<double>(Source()->NextUInt()) / 4294967295.0;
  return static_cast<float>(unit);
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(Source()->NextUInt()) / 4294967295.0;
  const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
  return static_cast<float>(value);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  const uint64_t offset = (static_cast<uint64_t>(Source()->NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

void Random::Seed(uint32_t seed) { Source() = std::make_unique<MersenneSource>(seed); }

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
  std::unique_ptr<RandomSource> previous = std::move(Source());
  Source() = std::move(source);
  return previous;
}

}  // namespace engine
