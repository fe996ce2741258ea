/*
 * Flattens a JSON document into an array of values, a parallel array of keys and one pool of text.
 * Fill copies the document recursively from slot 0, reserving a block of neighbouring slots for
 * the members of each container, and Intern places texts and keys in the pool. Afterwards the
 * accessors work by index alone. They do not check the index, so kNone must be ruled out before
 * calling them.
 */
#include "engine/PropertyTree.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace engine::detail {

using nlohmann::json;

struct PropertyTree::Texts {
  std::unordered_map<std::string, uint32_t> offsets;
};

PropertyTree::PropertyTree(const json& document) {
  Texts texts;
  // Slot 0 must exist before Fill, which writes the root there and appends members after it.
  values_.emplace_back();
  keys_.emplace_back();
  Fill(document, 0, texts);
  values_.shrink_to_fit();
  keys_.shrink_to_fit();
  pool_.shrink_to_fit();
}

PropertyTree::Span PropertyTree::Intern(std::string_view text, Texts& texts) {
  // The offset is the pool's end before appending, and a text seen before keeps its first one:
  // "ab", "c", "ab" get 0, 2, 0.
  auto [found, added] = texts.offsets.try_emplace(std::string(text), static_cast<uint32_t>(pool_.size()));
  if (added) pool_.append(text);
  return {found->second, static_cast<uint32_t>(text.size())};
}

void PropertyTree::Fill(const json& value, Index slot, Texts& texts) {
  Value filled;
  switch (value.type()) {
    case json::value_t::boolean:
      filled.kind = Kind::Boolean;
      filled.payload.integer = value.get<bool>() ? 1 : 0;
      break;
    case json::value_t::number_integer:
      filled.kind = Kind::Integer;
      filled.payload.integer = value.get<int64_t>();
      break;
    // The JSON parser stores non-negative whole numbers as unsigned and negative ones as signed,
    // so both kinds count as integers.
    case json::value_t::number_unsigned:
      filled.kind = Kind::Unsigned;
      filled.payload.unsignedValue = value.get<uint64_t>();
      break;
    case json::value_t::number_float:
      filled.kind = Kind::Number;
      filled.payload.number = value.get<double>();
      break;
    case json::value_t::string: {
      const Span text = Intern(value.get_ref<const std::string&>(), texts);
      filled.kind = Kind::Text;
      filled.size = text.length;
      filled.payload.text = text.offset;
      break;
    }
    case json::value_t::array:
    case json::value_t::object: {
      const bool object = value.is_object();
      const auto first = static_cast<Index>(values_.size());
      filled.kind = object ? Kind::Object : Kind::Array;
      filled.size = static_cast<uint32_t>(value.size());
      filled.payload.first = first;
      // The whole block is reserved before any child is filled, since children append their own
      // blocks behind it. For {"a": true, "b": [1, 2]} the root is 0, a and b are 1 and 2, and the
      // numbers are 3 and 4.
      values_.resize(values_.size() + value.size());
      // Keeps a key at the same index as its value; the root's and array elements' entries stay
      // empty.
      keys_.resize(values_.size());
      Index member = first;
      if (object) {
        for (const auto& [key, child] : value.items()) keys_[member++] = Intern(key, texts);
      }
      member = first;
      for (const json& child : value) Fill(child, member++, texts);
      break;
    }
    default:
      break;
  }
  // Stored by index and only now, because the resizes above and in nested calls may move the array
  // and leave a reference dangling.
  values_[slot] = filled;
}

int PropertyTree::IntOf(Index value) const {
  const Value& held = values_[value];
  switch (held.kind) {
    case Kind::Integer:
      return static_cast<int>(held.payload.integer);
    case Kind::Unsigned:
      return static_cast<int>(held.payload.unsignedValue);
    case Kind::Number:
      // Drops the fraction: 2.9 becomes 2.
      return static_cast<int>(held.payload.number);
    default:
      return 0;
  }
}

float PropertyTree::FloatOf(Index value) const {
  const Value& held = values_[value];
  switch (held.kind) {
    case Kind::Integer:
      return static_cast<float>(held.payload.integer);
    case Kind::Unsigned:
      return static_cast<float>(held.payload.unsignedValue);
    case Kind::Number:
      return static_cast<float>(held.payload.number);
    default:
      return 0;
  }
}

std::string_view PropertyTree::TextOf(Index value) const {
  const Value& held = values_[value];
  if (held.kind != Kind::Text) return {};
  // A view into the pool, valid only as long as the tree; the caller copies it to keep it longer.
  return std::string_view(pool_).substr(held.payload.text, held.size);
}

PropertyTree::Index PropertyTree::Find(Index object, std::string_view key) const {
  const Value& held = values_[object];
  if (held.kind != Kind::Object) return kNone;
  const std::string_view pool(pool_);
  // Scans the object's members in turn, so the cost grows with their number; keys are unique, so
  // the first match is the only one.
  for (uint32_t i = 0; i < held.size; ++i) {
    const Index member = held.payload.first + i;
    const Span name = keys_[member];
    if (pool.substr(name.offset, name.length) == key) return member;
  }
  return kNone;
}

}  // namespace engine::detail
