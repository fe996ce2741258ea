#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
class Behaviour;
}

namespace engine::detail {

// One of the engine's lists of behaviours a frame pass visits (those due to
// start, those with an Update, those with a LateUpdate, those that hear the
// application's notifications), in the order the behaviours were added, so
// a pass costs what is listed and never what is hidden or disabled. The
// owner decides who belongs and says so with Add and Remove; a behaviour
// added during a pass is visited in it when its place comes after the one
// being visited, as a walk over a list in creation order would reach it,
// and one removed is not visited again. Removed places are dropped and new
// ones merged in at Settle, never during a pass. Owned by the engine; main
// thread.
class BehaviourRoster {
 public:
  // Which of the behaviour's flags of membership this roster reads.
  explicit BehaviourRoster(int slot) : slot_(slot) {}

  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);
  // The behaviour is going: its place is emptied now.
  void Forget(Behaviour& behaviour);

  // Visits every listed behaviour whose creation order is at most limit, in
  // creation order, as described above.
  template <typename Visit>
  void ForEach(uint64_t limit, Visit&& visit);

  // Drops the places of what left and merges what joined; no-op during a
  // pass.
  void Settle();
  [[nodiscard]] std::size_t Size() const { return sorted_.size() + pending_.size(); }

 private:
  struct Entry {
    uint64_t order;
    Behaviour* behaviour;  // nullptr once forgotten
  };

  [[nodiscard]] bool Listed(const Behaviour& behaviour) const;
  void SortPending();
  [[nodiscard]] std::size_t PendingFrom(uint64_t order) const;

  int slot_;
  // In creation order; changed only by Settle.
  std::vector<Entry> sorted_;
  // Joined since the last Settle; sorted on demand.
  std::vector<Entry> pending_;
  bool pendingSorted_ = true;
  // Moves on whenever pending_ is reordered or grows, so a pass knows to
  // find its place in it again.
  uint64_t pendingEpoch_ = 0;
  int passes_ = 0;
  bool dirty_ = false;
};

}  // namespace engine::detail

#include "engine/Behaviour.h"

namespace engine::detail {

inline bool BehaviourRoster::Listed(const Behaviour& behaviour) const { return behaviour.places_[slot_].listed; }

template <typename Visit>
void BehaviourRoster::ForEach(uint64_t limit, Visit&& visit) {
  ++passes_;
  std::size_t i = 0;
  std::size_t p = 0;
  uint64_t last = 0;
  uint64_t epoch = pendingEpoch_ - 1;
  constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
  for (;;) {
    if (epoch != pendingEpoch_) {
      SortPending();
      p = PendingFrom(last + 1);
      epoch = pendingEpoch_;
    }
    const uint64_t a = i < sorted_.size() ? sorted_[i].order : kNone;
    const uint64_t b = p < pending_.size() ? pending_[p].order : kNone;
    const bool fromSorted = a < b;
    const uint64_t order = fromSorted ? a : b;
    if (order == kNone || order > limit) break;
    Behaviour* behaviour = fromSorted ? sorted_[i++].behaviour : pending_[p++].behaviour;
    last = order;
    if (behaviour && Listed(*behaviour)) visit(*behaviour);
  }
  --passes_;
}

}  // namespace engine::detail
