#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/RecordKey.h"

// A table's index from key to slot: open addressing with linear probing in
// one flat array, so adding a row costs no allocation of its own (a store of
// a hundred thousand rows makes one array, not a hundred thousand nodes) and
// a lookup reads one or two neighbouring entries. Keys keep their width. Part
// of RecordTable; main thread only.
class RecordIndex {
 public:
  // Where a row lies in its table's slots. Four bytes, so an entry is
  // sixteen: a table holds far fewer than four billion rows.
  using Position = uint32_t;

  [[nodiscard]] std::size_t Size() const { return size_; }
  [[nodiscard]] bool Empty() const { return size_ == 0; }
  void Reserve(std::size_t count);
  void Clear();

  // The slot of the key, or nullptr.
  [[nodiscard]] const Position* Find(const RecordKey& key) const;
  // Adds the key with the slot, or finds it there already: the entry's slot
  // and whether it was added.
  std::pair<Position*, bool> TryAdd(const RecordKey& key, Position slot);
  bool Remove(const RecordKey& key);

 private:
  enum class State : uint8_t { Empty, Used, Removed };
  struct Entry {
    int64_t value = 0;
    Position slot = 0;
    RecordKey::Width width = RecordKey::Width::Int32;
    State state = State::Empty;
  };

  [[nodiscard]] std::size_t Home(int64_t value, RecordKey::Width width) const;
  [[nodiscard]] static bool Holds(const Entry& entry, const RecordKey& key) {
    return entry.state == State::Used && entry.value == key.value() && entry.width == key.width();
  }
  void Rehash(std::size_t capacity);

  std::vector<Entry> entries_;  // a power of two long, or empty
  std::size_t size_ = 0;
  std::size_t removed_ = 0;
};
