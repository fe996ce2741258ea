/*
 * Keeps the behaviours of one pass in creation order without shifting sorted_ under a running
 * walk. Add puts newcomers in pending_, Remove only clears the listed flag, and Forget blanks the
 * entry of a dying behaviour. ForEach walks both lists side by side, and Settle folds them into a
 * new sorted_ once no pass is running.
 */
#include "engine/BehaviourRoster.h"

#include <algorithm>

namespace engine::detail {
namespace {

bool Before(const auto& a, const auto& b) { return a.order < b.order; }

}  // namespace

void BehaviourRoster::Add(Behaviour& behaviour) {
  Behaviour::RosterPlace& place = behaviour.places_[slot_];
  place.listed = true;
  // Still in its place from before (left and came back since the last
  // Settle): listed again where it stands.
  if (place.entered) return;
  place.entered = true;
  // Adding order 5 after order 8 breaks the sorting; rising orders keep it and spare the next
  // SortPending its work.
  if (!pending_.empty() && pending_.back().order > behaviour.order_) pendingSorted_ = false;
  pending_.push_back({behaviour.order_, &behaviour});
  // Makes a running ForEach find its position again.
  ++pendingEpoch_;
}

void BehaviourRoster::Remove(Behaviour& behaviour) {
  Behaviour::RosterPlace& place = behaviour.places_[slot_];
  if (!place.listed) return;
  place.listed = false;
  dirty_ = true;
}

void BehaviourRoster::Forget(Behaviour& behaviour) {
  Behaviour::RosterPlace& place = behaviour.places_[slot_];
  if (!place.entered) return;
  place = {};
  dirty_ = true;
  const Entry key{behaviour.order_, nullptr};
  const auto inSorted = std::lower_bound(sorted_.begin(), sorted_.end(), key, Before<Entry, Entry>);
  if (inSorted != sorted_.end() && inSorted->behaviour == &behaviour) {
    // Blanked, not erased: indexes held by a pass stay valid, and the order left behind keeps the
    // binary search working.
    inSorted->behaviour = nullptr;
    return;
  }
  // Scanned linearly because pending_ may be unsorted at this point.
  for (Entry& entry : pending_) {
    if (entry.behaviour == &behaviour) {
      entry.behaviour = nullptr;
      return;
    }
  }
}

void BehaviourRoster::SortPending() {
  if (pendingSorted_) return;
  std::sort(pending_.begin(), pending_.end(), Before<Entry, Entry>);
  pendingSorted_ = true;
}

std::size_t BehaviourRoster::PendingFrom(uint64_t order) const {
  const Entry key{order, nullptr};
  return static_cast<std::size_t>(std::lower_bound(pending_.begin(), pending_.end(), key, Before<Entry, Entry>) -
                                  pending_.begin());
}

void BehaviourRoster::Settle() {
  if (passes_ > 0 || (!dirty_ && pending_.empty())) return;
  SortPending();
  std::vector<Entry> merged;
  merged.reserve(sorted_.size() + pending_.size());
  auto keep = [this, &merged](const Entry& entry) {
    if (!entry.behaviour) return;
    Behaviour::RosterPlace& place = entry.behaviour->places_[slot_];
    if (place.listed) {
      merged.push_back(entry);
    } else {
      // Lets a later Add create a new entry; left set, Add would return early and the behaviour
      // would never be visited.
      place.entered = false;
    }
  };
  std::size_t i = 0;
  std::size_t p = 0;
  while (i < sorted_.size() || p < pending_.size()) {
    // Merges by order: sorted 2, 7 with pending 5 gives 2, 5, 7.
    if (p == pending_.size() || (i < sorted_.size() && sorted_[i].order < pending_[p].order)) {
      keep(sorted_[i++]);
    } else {
      keep(pending_[p++]);
    }
  }
  sorted_.swap(merged);
  pending_.clear();
  ++pendingEpoch_;
  dirty_ = false;
}

}  // namespace engine::detail
