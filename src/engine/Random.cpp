#include "engine/Random.h"

#include <random>

namespace engine {
namespace {

class MersenneSource final : public RandomSource {
 public:
  explicit MersenneSource(uint32_t seed) : engine_(seed) {}
  uint32_t NextUInt() override { return Draw(); }
  uint32_t Draw() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// The source, and the same as the engine's own generator when it is one, so
// a draw from the usual source is a direct call (a simulated stage draws
// hundreds of thousands); a source a test sets is called through its
// interface. Constant-initialised: no guard on each draw.
struct Sources {
  std::unique_ptr<RandomSource> source;
  MersenneSource* own = nullptr;

  void Set(std::unique_ptr<RandomSource> next, MersenneSource* asOwn) {
    source = std::move(next);
    own = asOwn;
  }
};
Sources sources;

Sources& Current() {
  if (!sources.source) {
    auto seeded = std::make_unique<MersenneSource>(std::random_device{}());
    MersenneSource* own = seeded.get();
    sources.Set(std::move(seeded), own);
  }
  return sources;
}

uint32_t NextUInt() {
  if (MersenneSource* own = sources.own) return own->Draw();
  return Current().source->NextUInt();
}

}  // namespace

float Random::Value() {
  // Dividing by the largest draw makes both 0 and 1 reachable.
  const double unit = static_cast<double>(NextUInt()) / 4294967295.0;
  return static_cast<float>(unit);
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(NextUInt()) / 4294967295.0;
  const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
  return static_cast<float>(value);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

void Random::Seed(uint32_t seed) {
  auto seeded = std::make_unique<MersenneSource>(seed);
  MersenneSource* own = seeded.get();
  Current().Set(std::move(seeded), own);
}

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
  Sources& sources = Current();
  std::unique_ptr<RandomSource> previous = std::move(sources.source);
  // A generator of the engine's own handed back keeps its direct calls.
  auto* own = dynamic_cast<MersenneSource*>(source.get());
  sources.Set(std::move(source), own);
  return previous;
}

}  // namespace engine
