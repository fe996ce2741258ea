#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// The values of a parsed JSON document, kept compactly for the run: one flat
// array of 16-byte values (an object's or array's members side by side),
// the keys beside them, and every text once in a shared pool. Templates keep
// their components' properties in one of these instead of the parsed
// document, which takes several times the room. Reads give what the parsed
// document gave: integers and other numbers apart, an object's keys unique
// (the last of a repeated key) and in sorted order. Immutable once built;
// engine-internal.
class PropertyTree {
 public:
  using Index = uint32_t;
  static constexpr Index kNone = 0xFFFFFFFFu;

  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Number, Text, Array, Object };

  // Copies the document; its root is value 0.
  explicit PropertyTree(const nlohmann::json& document);
  PropertyTree() = default;

  [[nodiscard]] Kind KindOf(Index value) const { return values_[value].kind; }
  [[nodiscard]] bool IsNumber(Index value) const {
    const Kind kind = KindOf(value);
    return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Number;
  }
  [[nodiscard]] bool IsInteger(Index value) const {
    const Kind kind = KindOf(value);
    return kind == Kind::Integer || kind == Kind::Unsigned;
  }
  [[nodiscard]] bool BoolOf(Index value) const { return values_[value].payload.integer != 0; }
  // As the parsed document's get<int>() and get<float>() convert.
  [[nodiscard]] int IntOf(Index value) const;
  [[nodiscard]] float FloatOf(Index value) const;
  [[nodiscard]] std::string_view TextOf(Index value) const;
  // Members of an array or an object.
  [[nodiscard]] uint32_t Size(Index value) const { return values_[value].size; }
  [[nodiscard]] Index Element(Index array, uint32_t i) const { return values_[array].payload.first + i; }
  // The member under the key; kNone when missing or not an object.
  [[nodiscard]] Index Find(Index object, std::string_view key) const;

 private:
  struct Span {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct Value {
    Kind kind = Kind::Null;
    // Members of an array or object; bytes of a text.
    uint32_t size = 0;
    union Payload {
      int64_t integer;
      uint64_t unsignedValue;
      double number;
      uint32_t first;  // the first member (arrays, objects)
      uint32_t text;   // offset into the pool (texts)
    } payload{0};
  };

  // The texts seen while building, so each is kept once.
  struct Texts;
  void Fill(const nlohmann::json& value, Index slot, Texts& texts);
  [[nodiscard]] Span Intern(std::string_view text, Texts& texts);

  std::vector<Value> values_;
  // The key of each object member, beside its value.
  std::vector<Span> keys_;
  std::string pool_;
};

}  // namespace engine::detail
