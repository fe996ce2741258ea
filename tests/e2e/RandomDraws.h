#pragma once

#include <cstdint>
#include <memory>

#include "engine/Random.h"

namespace e2e {

// For a road whose fight must end one way: every draw of the engine's random
// source gives the middle of its range (blows hit, none is critical, spread
// 1), so the fight's course no longer depends on the system's seed. The
// system-seeded source comes back when the scope ends.
class MiddleDraws {
 public:
  MiddleDraws() { engine::Random::SetSource(std::make_unique<Middle>()); }
  ~MiddleDraws() { engine::Random::SetSource(nullptr); }
  MiddleDraws(const MiddleDraws&) = delete;
  MiddleDraws& operator=(const MiddleDraws&) = delete;

 private:
  struct Middle final : engine::RandomSource {
    uint32_t NextUInt() override { return 0x7FFFFFFFu; }
  };
};

}  // namespace e2e
