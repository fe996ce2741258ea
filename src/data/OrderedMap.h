#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

// A small map that enumerates its entries in the order their keys were
// first inserted, as the server's lists and the formulas that sum over them
// expect: the attribute sums, the first worn title and the pet buffs joined
// for a fight all follow it. Assigning to a present key keeps its place;
// erasing a key closes the gap, and inserting it again appends it. Lookups
// walk the entries, which suits the few dozen a record holds. The keys must
// not be changed through an iterator. A value type; main thread, like the
// records that hold it.
template <typename Key, typename Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  // Later duplicates of a key are dropped, as emplace does.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) emplace(entry.first, entry.second);
  }

  [[nodiscard]] iterator begin() { return entries_.begin(); }
  [[nodiscard]] iterator end() { return entries_.end(); }
  [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
  [[nodiscard]] const_iterator end() const { return entries_.end(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  [[nodiscard]] iterator find(const Key& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&key](const value_type& entry) { return entry.first == key; });
  }
  [[nodiscard]] const_iterator find(const Key& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&key](const value_type& entry) { return entry.first == key; });
  }
  [[nodiscard]] bool contains(const Key& key) const { return find(key) != end(); }
  [[nodiscard]] std::size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

  // The value of a present key; std::out_of_range otherwise.
  [[nodiscard]] Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
  [[nodiscard]] const Value& at(const Key& key) const {
    const const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("OrderedMap::at: no such key");
    return found->second;
  }

  // The value of the key, appended as a default value when absent.
  Value& operator[](const Key& key) { return emplace(key).first->second; }

  // Appends the key with a value made of args; an existing key keeps its
  // value (false).
  template <typename... Args>
  std::pair<iterator, bool> emplace(const Key& key, Args&&... args) {
    if (iterator found = find(key); found != end()) return {found, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {std::prev(entries_.end()), true};
  }
  // Sets the value in place, or appends the key (true).
  template <typename V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    if (iterator found = find(key); found != end()) {
      found->second = std::forward<V>(value);
      return {found, false};
    }
    entries_.emplace_back(key, std::forward<V>(value));
    return {std::prev(entries_.end()), true};
  }

  std::size_t erase(const Key& key) {
    const const_iterator found = find(key);
    if (found == end()) return 0;
    entries_.erase(found);
    return 1;
  }
  iterator erase(const_iterator position) { return entries_.erase(position); }

  // Same entries in the same order.
  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  std::vector<value_type> entries_;
};
