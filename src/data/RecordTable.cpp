/*
 * Keeps records in a slot array and finds them by key through index_, which holds the slot
 * numbers. Removing a record empties its slot and lists it in freeSlots_ for a later add, so other
 * records keep their numbers. Slot order is therefore insertion order only until a freed slot is
 * reused.
 */
#include "data/RecordTable.h"

void RecordTable::Reserve(std::size_t count) {
  slots_.reserve(count);
  index_.Reserve(count);
}

QuillData* RecordTable::Find(const RecordKey& key) const {
  const RecordIndex::Position* slot = index_.Find(key);
  return slot ? slots_[*slot].record.get() : nullptr;
}

QuillData* RecordTable::First() const {
  if (index_.Empty()) return nullptr;
  for (const Slot& slot : slots_) {
    if (slot.record) return slot.record.get();
  }
  return nullptr;
}

std::shared_ptr<QuillData> RecordTable::Put(const RecordKey& key, std::shared_ptr<QuillData> record) {
  if (const RecordIndex::Position* slot = index_.Find(key)) {
    std::shared_ptr<QuillData> old = std::move(slots_[*slot].record);
    slots_[*slot].record = std::move(record);
    // Shares ownership of the old record until the key is replaced again or removed, or the table
    // is cleared, so a pointer from an earlier Find outlasts one Put.
    replaced_[key] = old;
    return old;
  }
  AddIfAbsent(key, std::move(record));
  return nullptr;
}

bool RecordTable::AddIfAbsent(const RecordKey& key, std::shared_ptr<QuillData> record) {
  // One hash lookup: the key's entry is made here or found taken.
  const auto [slot, added] = index_.TryAdd(key, static_cast<RecordIndex::Position>(slots_.size()));
  if (!added) return false;
  // The new entry names the end of slots_ until a free slot overrides it: with 5 slots and slot 2
  // free, it first says 5 and is then set to 2.
  if (!freeSlots_.empty()) {
    *slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[*slot] = Slot{key, std::move(record)};
  } else {
    slots_.push_back(Slot{key, std::move(record)});
  }
  return true;
}

bool RecordTable::Remove(const RecordKey& key) {
  const RecordIndex::Position* found = index_.Find(key);
  if (!found) return false;
  // Copied out because found points into the index entry that the next call gives up.
  const RecordIndex::Position slot = *found;
  index_.Remove(key);
  slots_[slot].record.reset();
  freeSlots_.push_back(slot);
  replaced_.erase(key);
  return true;
}

void RecordTable::Clear() {
  slots_.clear();
  freeSlots_.clear();
  index_.Clear();
  replaced_.clear();
}

std::vector<std::pair<RecordKey, std::shared_ptr<QuillData>>> RecordTable::Drain() {
  std::vector<std::pair<RecordKey, std::shared_ptr<QuillData>>> records;
  records.reserve(index_.Size());
  for (Slot& slot : slots_) {
    if (slot.record) records.emplace_back(slot.key, std::move(slot.record));
  }
  // The index still names the emptied slots, so everything is reset together; replaced records are
  // let go here, not returned.
  Clear();
  return records;
}

std::vector<QuillData*> RecordTable::Records() const {
  std::vector<QuillData*> records;
  records.reserve(index_.Size());
  ForEach([&records](const RecordKey&, QuillData& record) { records.push_back(&record); });
  return records;
}

QuillData* RecordTable::Replaced(const RecordKey& key) const {
  const auto found = replaced_.find(key);
  return found == replaced_.end() ? nullptr : found->second.get();
}
