/*
 * Maps record keys to slot numbers by probing one array from a key's home entry onward, wrapping
 * at the end, until the key or an empty entry turns up. The size rule in TryAdd leaves empty
 * entries, which is what ends the probe loops. A pointer from Find or TryAdd points into the
 * array, so it lasts only until the next Rehash or Clear.
 */
#include "data/RecordIndex.h"

#include <algorithm>
#include <bit>

namespace {

// Kept at most half full, removed entries counted, so probes stay short;
// a full table doubles, so it is never under a quarter full.
constexpr std::size_t kMinCapacity = 8;

}  // namespace

std::size_t RecordIndex::Home(int64_t value, RecordKey::Width width) const {
  // Fibonacci hashing: neighbouring ids spread out; the width changes the
  // bits, so 7 and 7L land apart.
  uint64_t bits = static_cast<uint64_t>(value);
  if (width == RecordKey::Width::Int64) bits ^= 0xD6E8FEB86659FD93ULL;
  const uint64_t mixed = bits * 0x9E3779B97F4A7C15ULL;
  // The top bits become the index: 8 entries give a shift of 61 and a result from 0 to 7. An empty
  // array would give a shift of 0 and no valid index, so callers check or grow it first.
  return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(entries_.size())));
}

void RecordIndex::Reserve(std::size_t count) {
  const std::size_t needed = std::bit_ceil(std::max(kMinCapacity, count * 2));
  if (needed > entries_.size()) Rehash(needed);
}

void RecordIndex::Clear() {
  entries_.clear();
  size_ = 0;
  removed_ = 0;
}

const RecordIndex::Position* RecordIndex::Find(const RecordKey& key) const {
  if (entries_.empty()) return nullptr;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t at = Home(key.value(), key.width());; at = (at + 1) & mask) {
    const Entry& entry = entries_[at];
    if (entry.state == State::Empty) return nullptr;
    if (Holds(entry, key)) return &entry.slot;
  }
}

std::pair<RecordIndex::Position*, bool> RecordIndex::TryAdd(const RecordKey& key, Position slot) {
  // With 8 entries, 4 used make 10 > 8 and the array grows to 16; 2 used and 2 removed also make
  // 10, but bit_ceil(6) is 8, so it is rebuilt at the same size without the removed ones.
  if ((size_ + removed_ + 1) * 2 > entries_.size()) Rehash(std::max(kMinCapacity, std::bit_ceil((size_ + 1) * 2)));
  const std::size_t mask = entries_.size() - 1;
  Entry* reuse = nullptr;
  for (std::size_t at = Home(key.value(), key.width());; at = (at + 1) & mask) {
    Entry& entry = entries_[at];
    if (Holds(entry, key)) return {&entry.slot, false};
    // Only remembered for now: the key may still lie further along, and filling this entry at once
    // could file it twice.
    if (entry.state == State::Removed && !reuse) reuse = &entry;
    if (entry.state != State::Empty) continue;
    Entry& target = reuse ? *reuse : entry;
    if (reuse) --removed_;
    target = Entry{key.value(), slot, key.width(), State::Used};
    ++size_;
    return {&target.slot, true};
  }
}

bool RecordIndex::Remove(const RecordKey& key) {
  if (entries_.empty()) return false;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t at = Home(key.value(), key.width());; at = (at + 1) & mask) {
    Entry& entry = entries_[at];
    if (entry.state == State::Empty) return false;
    if (!Holds(entry, key)) continue;
    // Marking it Empty instead would end the probe too early for keys placed beyond this entry.
    entry.state = State::Removed;
    --size_;
    ++removed_;
    return true;
  }
}

void RecordIndex::Rehash(std::size_t capacity) {
  std::vector<Entry> old = std::move(entries_);
  entries_.assign(capacity, Entry{});
  size_ = 0;
  removed_ = 0;
  const std::size_t mask = capacity - 1;
  for (const Entry& entry : old) {
    if (entry.state != State::Used) continue;
    std::size_t at = Home(entry.value, entry.width);
    while (entries_[at].state != State::Empty) at = (at + 1) & mask;
    entries_[at] = entry;
    ++size_;
  }
}
