#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Attribute id to value, enumerated in the order in which the ids were first
// added: the equipment score sums in that order, so the order is part of the
// result. Values only grow by Add; nothing is removed. An id nobody added
// reads as 0. Built by one formula call and handed to its caller; a value
// type, main thread.
class AttributeMap {
 public:
  using Entry = std::pair<int32_t, int32_t>;

  // Adds to the id's value, or inserts the id with the value. Sums wrap at 32
  // bits, as the server's integers do, instead of overflowing.
  void Add(int32_t id, int32_t value);

  // The id's value, 0 when absent.
  [[nodiscard]] int32_t Get(int32_t id) const;
  [[nodiscard]] bool Contains(int32_t id) const { return index_.contains(id); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }

  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

  // Same entries in the same order.
  [[nodiscard]] bool operator==(const AttributeMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<int32_t, std::size_t> index_;
};
