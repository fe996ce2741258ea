#pragma once

// A tiny protobuf wire encoder of our own, so that the tests can state the bytes a
// peer expects by field number and wire type without going through the generated
// code under test. Only the two wire types the schema uses are covered: varint (0)
// and length-delimited (2).

#include <cstdint>
#include <initializer_list>
#include <string>

namespace wire {

// The smallest id above 2^53, past what a double holds exactly.
inline constexpr int64_t kAbove53Bits = (int64_t{1} << 53) + 1;

inline std::string Varint(uint64_t value) {
  std::string out;
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
  return out;
}

inline std::string Tag(int field, int wireType) {
  return Varint((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wireType));
}

// Negative int32 and int64 values travel sign-extended to 64 bits (ten bytes).
inline std::string Int(int field, int64_t value) {
  return Tag(field, 0) + Varint(static_cast<uint64_t>(value));
}

inline std::string Bytes(int field, const std::string& body) {
  return Tag(field, 2) + Varint(body.size()) + body;
}

// A packed repeated integer field.
inline std::string Packed(int field, std::initializer_list<int64_t> values) {
  std::string body;
  for (int64_t v : values) body += Varint(static_cast<uint64_t>(v));
  return Bytes(field, body);
}

inline std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0x0F]);
  }
  return out;
}

}  // namespace wire
