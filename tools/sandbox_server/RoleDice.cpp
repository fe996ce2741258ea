#include "RoleDice.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sandbox {

void RoleDice::Fix(std::vector<uint32_t> draws) {
  fixed_ = std::move(draws);
  nextFixed_ = 0;
}

RoleDice RoleDice::Restored(State state) {
  RoleDice dice(state.generator);
  dice.fixed_ = std::move(state.fixed);
  dice.nextFixed_ = state.nextFixed;
  return dice;
}

uint32_t RoleDice::Next() {
  if (!fixed_.empty()) {
    const uint32_t draw = fixed_[nextFixed_ % fixed_.size()];
    ++nextFixed_;
    return draw;
  }
  // SplitMix64: small, fast and good enough for a game's rolls.
  state_ += 0x9E3779B97F4A7C15ULL;
  uint64_t mixed = state_;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

int32_t RoleDice::Below(int32_t below) {
  if (below <= 1) {
    // Still one draw, so a fixed sequence keeps its place whatever the range.
    static_cast<void>(Next());
    return 0;
  }
  return static_cast<int32_t>(Next() % static_cast<uint32_t>(below));
}

bool RoleDice::Chance(int32_t rate) { return Below(kWholeRate) < rate; }

std::size_t RoleDice::Pick(std::span<const int32_t> weights) {
  int64_t total = 0;
  for (const int32_t weight : weights) total += weight > 0 ? weight : 0;
  if (total <= 0) return weights.size();
  // Weights come from the tables, so their sum stays far below 2^31.
  int64_t draw = Below(static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    if (draw < weights[i]) return i;
    draw -= weights[i];
  }
  return weights.size() - 1;
}

RoleDice DiceFor(int64_t roleId) { return RoleDice(static_cast<uint64_t>(roleId) * 0x100000001B3ULL); }

}  // namespace sandbox
