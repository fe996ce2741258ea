#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sandbox {

// The rolls of one role on the local game server: a small generator seeded
// from the role id, so a run plays the same each time, or a fixed sequence a test puts in its place (taken in turn and
// wrapped around). Every outcome the game rolls for the role (catches,
// recasts, strengthening, an adventure's offer) comes from here. Kept in the role; the
// game server's thread only.
class RoleDice {
 public:
  RoleDice() = default;
  explicit RoleDice(uint64_t seed) : state_(seed) {}

  // From now on every draw is the next of these values (each taken modulo
  // the draw's range); an empty list goes back to the generator.
  void Fix(std::vector<uint32_t> draws);

  // A whole number in [0, below); 0 when below is 1 or less.
  [[nodiscard]] int32_t Below(int32_t below);
  // True with the chance of rate in ten-thousandths.
  [[nodiscard]] bool Chance(int32_t rate);
  // The index of a weight, each as likely as its share of the sum; weights
  // of 0 or less are never drawn. Nothing drawn (the size) when no weight is
  // above 0.
  [[nodiscard]] std::size_t Pick(std::span<const int32_t> weights);

  static constexpr int32_t kWholeRate = 10000;

  // Everything the next draws depend on, as the role's saved form keeps it.
  struct State {
    uint64_t generator = 0;
    std::vector<uint32_t> fixed;
    std::size_t nextFixed = 0;
  };
  [[nodiscard]] State Saved() const { return {state_, fixed_, nextFixed_}; }
  [[nodiscard]] static RoleDice Restored(State state);

  friend bool operator==(const RoleDice&, const RoleDice&) = default;

 private:
  uint32_t Next();

  uint64_t state_ = 0;
  std::vector<uint32_t> fixed_;
  std::size_t nextFixed_ = 0;
};

// The dice of a new role, seeded from its id.
[[nodiscard]] RoleDice DiceFor(int64_t roleId);

}  // namespace sandbox
