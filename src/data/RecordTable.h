#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/QuillData.h"
#include "data/RecordIndex.h"
#include "data/RecordKey.h"

// One table of the store: records of one type by key, enumerated in table
// order. Table order is insertion order, except that a replacement keeps the
// replaced record's place and, after removals, the next record added takes the
// place freed last (slots are reused most recent first until the table is
// cleared). Lookups are hashed and allocate nothing. Main thread only.
class RecordTable {
 public:
  RecordTable() = default;
  RecordTable(RecordTable&&) noexcept = default;
  RecordTable& operator=(RecordTable&&) noexcept = default;

  void Reserve(std::size_t count);

  [[nodiscard]] std::size_t Size() const { return index_.Size(); }
  [[nodiscard]] bool Empty() const { return index_.Empty(); }
  [[nodiscard]] bool Contains(const RecordKey& key) const { return index_.Find(key) != nullptr; }
  [[nodiscard]] QuillData* Find(const RecordKey& key) const;
  // The first record in table order, or nothing.
  [[nodiscard]] QuillData* First() const;

  // Stores the record under the key: a record already there is replaced in its
  // place and returned, otherwise the record is added and nothing returned.
  std::shared_ptr<QuillData> Put(const RecordKey& key, std::shared_ptr<QuillData> record);
  // Adds only when the key is free; false (and the table unchanged) otherwise.
  bool AddIfAbsent(const RecordKey& key, std::shared_ptr<QuillData> record);
  bool Remove(const RecordKey& key);
  void Clear();
  // Empties the table and hands its records over in table order.
  [[nodiscard]] std::vector<std::pair<RecordKey, std::shared_ptr<QuillData>>> Drain();

  // Records in table order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.record) visit(slot.key, *slot.record);
    }
  }
  [[nodiscard]] std::vector<QuillData*> Records() const;
  // Records in table order, as the table holds them: a list kept while the
  // table changes keeps the records it was made of, as copies would, without
  // copying them.
  template <typename Visit>
  void ForEachShared(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.record) visit(slot.record);
    }
  }

  // The record the last replacement under this key pushed out, kept for
  // before/after comparisons until the key is replaced again or removed.
  [[nodiscard]] QuillData* Replaced(const RecordKey& key) const;

 private:
  struct Slot {
    RecordKey key{0};
    std::shared_ptr<QuillData> record;
  };

  std::vector<Slot> slots_;
  std::vector<RecordIndex::Position> freeSlots_;
  RecordIndex index_;
  std::unordered_map<RecordKey, std::shared_ptr<QuillData>> replaced_;
};
