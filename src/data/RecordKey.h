#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The key a record is stored under. Keys carry their width: a record type keyed
// by 64-bit integers is never found with a 32-bit key of the same number, so a
// caller must look up with the width its record type uses. Plain integer
// arguments convert implicitly (an int gives a 32-bit key, an int64_t a 64-bit
// one); other integer types must choose explicitly.
class RecordKey {
 public:
  enum class Width : uint8_t { Int32, Int64 };

  RecordKey(int32_t value) : value_(value), width_(Width::Int32) {}
  RecordKey(int64_t value) : value_(value), width_(Width::Int64) {}

  [[nodiscard]] static RecordKey Int(int32_t value) { return RecordKey(value); }
  [[nodiscard]] static RecordKey Long(int64_t value) { return RecordKey(value); }

  [[nodiscard]] Width width() const { return width_; }
  [[nodiscard]] int64_t value() const { return value_; }
  [[nodiscard]] std::string ToString() const { return std::to_string(value_); }

  friend bool operator==(const RecordKey&, const RecordKey&) = default;

 private:
  int64_t value_;
  Width width_;
};

template <>
struct std::hash<RecordKey> {
  std::size_t operator()(const RecordKey& key) const noexcept {
    const auto bits = static_cast<uint64_t>(key.value());
    return std::hash<uint64_t>{}(bits ^ (key.width() == RecordKey::Width::Int64 ? 0x9e3779b97f4a7c15ULL : 0));
  }
};
