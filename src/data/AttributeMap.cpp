/*
 * Keeps entries in a vector for their order and maps each id to its vector position, which stays
 * right because nothing is removed.
 */
#include "data/AttributeMap.h"

#include "data/StatMath.h"

void AttributeMap::Add(int32_t id, int32_t value) {
  if (const auto found = index_.find(id); found != index_.end()) {
    int32_t& held = entries_[found->second].second;
    held = StatMath::WrappingAdd(held, value);
    return;
  }
  // Must precede the append: the old size is the new entry's position.
  index_.emplace(id, entries_.size());
  entries_.emplace_back(id, value);
}

int32_t AttributeMap::Get(int32_t id) const {
  const auto found = index_.find(id);
  return found == index_.end() ? 0 : entries_[found->second].second;
}
