#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
namespace detail {
class PropertyTree;
}  // namespace detail

// Read access to the designer-set properties of one component (or one nested
// value) in a template, for Component::LoadProperties. A missing key gives the
// fallback quietly; a value of the wrong type gives the fallback and a
// warning naming the file, the node path and the key. References to other
// objects are paths relative to the template's root object. Valid only
// during LoadProperties. Main thread.
class PropertyReader {
 public:
  // Where the values come from ("<file>: <node path> (<type>)"), worked out
  // only when a message needs it.
  using WhereOf = std::string (*)(const void* context);

  // The value at node of the tree (an object, or nothing to read when it is
  // not one). Engine-internal: templates make these.
  PropertyReader(const detail::PropertyTree* tree, uint32_t node, WhereOf whereOf, const void* context,
                 GameObject* root);

  [[nodiscard]] bool Has(std::string_view key) const;
  [[nodiscard]] bool Bool(std::string_view key, bool fallback = false) const;
  [[nodiscard]] int Int(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float Float(std::string_view key, float fallback = 0) const;
  [[nodiscard]] std::string String(std::string_view key, std::string fallback = {}) const;
  // [x, y] / [x, y, z] / [r, g, b] or [r, g, b, a] arrays of numbers.
  [[nodiscard]] Vector2 Vec2(std::string_view key, Vector2 fallback = {}) const;
  [[nodiscard]] Vector3 Vec3(std::string_view key, Vector3 fallback = {}) const;
  [[nodiscard]] Color ColorValue(std::string_view key, Color fallback = {}) const;
  [[nodiscard]] std::vector<std::string> StringList(std::string_view key) const;
  [[nodiscard]] std::vector<float> FloatList(std::string_view key) const;
  [[nodiscard]] std::vector<int> IntList(std::string_view key) const;
  // A nested object; a reader with nothing in it when missing.
  [[nodiscard]] PropertyReader Child(std::string_view key) const;
  // An array of nested objects.
  [[nodiscard]] std::vector<PropertyReader> Children(std::string_view key) const;
  // The object at the path held by key, relative to the template's root ("" or
  // "." is the root itself); nullptr, with a warning, when the path is not
  // found.
  [[nodiscard]] GameObject* ObjectAt(std::string_view key) const;

  // "<file>: <node path>", for messages of the component's own.
  [[nodiscard]] const std::string& Where() const;
  void Warn(std::string_view key, std::string_view problem) const;

 private:
  PropertyReader(const PropertyReader& parent, uint32_t node, std::string suffix);
  // The member under key, or none.
  [[nodiscard]] uint32_t Value(std::string_view key) const;
  [[nodiscard]] bool ReadFloats(std::string_view key, float* out, size_t minCount, size_t maxCount) const;

  const detail::PropertyTree* tree_;
  uint32_t node_;
  WhereOf whereOf_;
  const void* context_;
  // What a nested reader adds to its parent's place ("/key", "/key[2]").
  std::string suffix_;
  mutable std::string where_;
  mutable bool whereKnown_ = false;
  GameObject* root_;
};

}  // namespace engine
