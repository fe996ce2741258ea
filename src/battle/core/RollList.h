#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

// The draws of one turn's blows, one per blow, in a turn record. A turn has
// at most a few blows, so up to kInline are kept in place: recording a turn
// allocates nothing (a whole stage records tens of thousands). More spill to
// the heap. Reads like a vector of floats and compares equal to one. A plain
// value.
class RollList {
 public:
  static constexpr std::size_t kInline = 4;
  using value_type = float;
  using iterator = const float*;
  using const_iterator = const float*;

  RollList() = default;

  void reserve(std::size_t count) {
    if (count > kInline) spilled_.reserve(count);
  }
  void push_back(float roll) {
    if (size_ < kInline) {
      inline_[size_] = roll;
    } else {
      if (size_ == kInline) spilled_.assign(inline_.begin(), inline_.end());
      spilled_.push_back(roll);
    }
    ++size_;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] const float* data() const { return size_ <= kInline ? inline_.data() : spilled_.data(); }
  [[nodiscard]] const float* begin() const { return data(); }
  [[nodiscard]] const float* end() const { return data() + size_; }
  [[nodiscard]] float operator[](std::size_t index) const { return data()[index]; }

  friend bool operator==(const RollList& a, const RollList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
  friend bool operator==(const RollList& a, const std::vector<float>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend std::ostream& operator<<(std::ostream& out, const RollList& rolls) {
    out << "{";
    for (std::size_t i = 0; i < rolls.size(); ++i) out << (i ? ", " : " ") << rolls[i];
    return out << (rolls.empty() ? "}" : " }");
  }

 private:
  std::array<float, kInline> inline_{};
  std::vector<float> spilled_;
  uint32_t size_ = 0;
};
