#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <vector>

// The draws of one turn's blows, one per blow, in a turn record. A turn has
// at most a few blows, so up to kInline are kept in place: recording a turn
// allocates nothing (a whole stage records tens of thousands), and a record
// stays as small as with a vector. More spill to the heap. Reads like a
// vector of floats and compares equal to one. A plain value.
class RollList {
 public:
  static constexpr std::size_t kInline = 4;
  using value_type = float;
  using iterator = const float*;
  using const_iterator = const float*;

  RollList() = default;
  RollList(const RollList& other) { Append(other.begin(), other.size()); }
  RollList(RollList&& other) noexcept { Take(other); }
  RollList(std::initializer_list<float> rolls) { Append(rolls.begin(), rolls.size()); }
  RollList& operator=(const RollList& other) {
    if (this != &other) {
      size_ = 0;
      Append(other.begin(), other.size());
    }
    return *this;
  }
  RollList& operator=(RollList&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~RollList() { Free(); }

  void reserve(std::size_t count) {
    if (count > capacity_) Grow(count);
  }
  void push_back(float roll) {
    if (size_ == capacity_) Grow(capacity_ * 2);
    Data()[size_++] = roll;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] const float* data() const { return Spilled() ? heap_ : inline_.data(); }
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
  [[nodiscard]] bool Spilled() const { return capacity_ > kInline; }
  [[nodiscard]] float* Data() { return Spilled() ? heap_ : inline_.data(); }

  void Grow(std::size_t capacity) {
    auto* grown = new float[capacity];
    std::memcpy(grown, data(), size_ * sizeof(float));
    Free();
    heap_ = grown;
    capacity_ = static_cast<uint32_t>(capacity);
  }
  void Append(const float* rolls, std::size_t count) {
    reserve(size_ + count);
    std::memcpy(Data() + size_, rolls, count * sizeof(float));
    size_ += static_cast<uint32_t>(count);
  }
  void Take(RollList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.Spilled()) {
      heap_ = other.heap_;
    } else {
      inline_ = other.inline_;
    }
    other.size_ = 0;
    other.capacity_ = kInline;
  }
  void Free() {
    if (Spilled()) delete[] heap_;
    capacity_ = kInline;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  union {
    std::array<float, kInline> inline_{};
    float* heap_;
  };
};
