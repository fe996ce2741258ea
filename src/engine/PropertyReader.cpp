/*
 * Reads typed values by key from one object in a property tree. The getters look the key up
 * through Value, check the stored kind, and return either the converted value or a fallback,
 * warning only when the key is present with the wrong kind. Nested readers share the parent's
 * tree, context and root and extend its location text. The tree and the context are held as plain
 * pointers, so they must outlive the reader and its children.
 */
#include "engine/PropertyReader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PropertyTree.h"

namespace engine {

using detail::PropertyTree;

PropertyReader::PropertyReader(const PropertyTree* tree, uint32_t node, WhereOf whereOf, const void* context,
                               GameObject* root)
    : tree_(tree),
      node_(tree && node != PropertyTree::kNone && tree->KindOf(node) == PropertyTree::Kind::Object ? node
                                                                                                  : PropertyTree::kNone),
      whereOf_(whereOf),
      context_(context),
      root_(root) {}

PropertyReader::PropertyReader(const PropertyReader& parent, uint32_t node, std::string suffix)
    : PropertyReader(parent.tree_, node, parent.whereOf_, parent.context_, parent.root_) {
  // Suffixes add up with depth: a child "a" whose array "b" is read gives "/a/b[2]" for the third
  // entry.
  suffix_ = parent.suffix_ + std::move(suffix);
}

const std::string& PropertyReader::Where() const {
  // Built on first use and then kept, so reading valid properties costs no string building.
  if (!whereKnown_) {
    where_ = (whereOf_ ? whereOf_(context_) : std::string()) + suffix_;
    whereKnown_ = true;
  }
  return where_;
}

uint32_t PropertyReader::Value(std::string_view key) const {
  // Lets an empty reader answer every lookup with "missing", without touching a tree that may be
  // null.
  if (node_ == PropertyTree::kNone) return PropertyTree::kNone;
  return tree_->Find(node_, key);
}

void PropertyReader::Warn(std::string_view key, std::string_view problem) const {
  Log::Warning(Where() + ": \"" + std::string(key) + "\" " + std::string(problem));
}

bool PropertyReader::Has(std::string_view key) const { return Value(key) != PropertyTree::kNone; }

bool PropertyReader::Bool(std::string_view key, bool fallback) const {
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return fallback;
  // A JSON null counts as present: Has is true for it, and the typed getters warn and give the
  // fallback.
  if (tree_->KindOf(value) == PropertyTree::Kind::Boolean) return tree_->BoolOf(value);
  Warn(key, "must be true or false");
  return fallback;
}

int PropertyReader::Int(std::string_view key, int fallback) const {
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return fallback;
  // Decided by how the number is stored, not by its value: 3 is accepted, while 3.0 is held as a
  // floating-point number and gives the fallback with a warning.
  if (tree_->IsInteger(value)) return tree_->IntOf(value);
  Warn(key, "must be a whole number");
  return fallback;
}

float PropertyReader::Float(std::string_view key, float fallback) const {
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return fallback;
  // Whole numbers are accepted as well, so 2 reads as 2.0.
  if (tree_->IsNumber(value)) return tree_->FloatOf(value);
  Warn(key, "must be a number");
  return fallback;
}

std::string PropertyReader::String(std::string_view key, std::string fallback) const {
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return fallback;
  if (tree_->KindOf(value) == PropertyTree::Kind::Text) return std::string(tree_->TextOf(value));
  Warn(key, "must be a text");
  return fallback;
}

// Fills out only when the whole array is valid, and returns false otherwise. out must have room
// for maxCount floats; entries beyond the array's size keep what the caller put there.
bool PropertyReader::ReadFloats(std::string_view key, float* out, size_t minCount, size_t maxCount) const {
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return false;
  const bool array = tree_->KindOf(value) == PropertyTree::Kind::Array;
  const size_t size = array ? tree_->Size(value) : 0;
  if (!array || size < minCount || size > maxCount) {
    Warn(key, "must be an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
    return false;
  }
  // Checked in a pass of its own, so a bad last entry cannot leave out half overwritten.
  for (uint32_t i = 0; i < size; ++i) {
    if (!tree_->IsNumber(tree_->Element(value, i))) {
      Warn(key, "must hold numbers");
      return false;
    }
  }
  for (uint32_t i = 0; i < size; ++i) out[i] = tree_->FloatOf(tree_->Element(value, i));
  return true;
}

Vector2 PropertyReader::Vec2(std::string_view key, Vector2 fallback) const {
  float values[2] = {fallback.x, fallback.y};
  return ReadFloats(key, values, 2, 2) ? Vector2{values[0], values[1]} : fallback;
}

Vector3 PropertyReader::Vec3(std::string_view key, Vector3 fallback) const {
  float values[3] = {fallback.x, fallback.y, fallback.z};
  // With two numbers z stays at the fallback's: [1, 2] over (0, 0, 5) gives (1, 2, 5).
  return ReadFloats(key, values, 2, 3) ? Vector3{values[0], values[1], values[2]} : fallback;
}

Color PropertyReader::ColorValue(std::string_view key, Color fallback) const {
  // Alpha starts at 1 rather than the fallback's, so a three-number colour is opaque even when the
  // fallback is not.
  float values[4] = {fallback.r, fallback.g, fallback.b, 1.0f};
  return ReadFloats(key, values, 3, 4) ? Color{values[0], values[1], values[2], values[3]} : fallback;
}

std::vector<std::string> PropertyReader::StringList(std::string_view key) const {
  std::vector<std::string> result;
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return result;
  if (tree_->KindOf(value) != PropertyTree::Kind::Array) {
    Warn(key, "must be an array of texts");
    return result;
  }
  for (uint32_t i = 0; i < tree_->Size(value); ++i) {
    const uint32_t item = tree_->Element(value, i);
    if (tree_->KindOf(item) == PropertyTree::Kind::Text) {
      result.emplace_back(tree_->TextOf(item));
    } else {
      // Skipping closes the gap, so positions can shift: ["a", 1, "b"] gives "a" and "b", with "b"
      // at index 1.
      Warn(key, "holds an entry that is not a text; skipped");
    }
  }
  return result;
}

std::vector<float> PropertyReader::FloatList(std::string_view key) const {
  std::vector<float> result;
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return result;
  if (tree_->KindOf(value) != PropertyTree::Kind::Array) {
    Warn(key, "must be an array of numbers");
    return result;
  }
  for (uint32_t i = 0; i < tree_->Size(value); ++i) {
    const uint32_t item = tree_->Element(value, i);
    if (tree_->IsNumber(item)) {
      result.push_back(tree_->FloatOf(item));
    } else {
      Warn(key, "holds an entry that is not a number; skipped");
    }
  }
  return result;
}

std::vector<int> PropertyReader::IntList(std::string_view key) const {
  std::vector<int> result;
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return result;
  if (tree_->KindOf(value) != PropertyTree::Kind::Array) {
    Warn(key, "must be an array of whole numbers");
    return result;
  }
  for (uint32_t i = 0; i < tree_->Size(value); ++i) {
    const uint32_t item = tree_->Element(value, i);
    // The same test as in Int, so [1, 2.0, 3] gives 1 and 3.
    if (tree_->IsInteger(item)) {
      result.push_back(tree_->IntOf(item));
    } else {
      Warn(key, "holds an entry that is not a whole number; skipped");
    }
  }
  return result;
}

PropertyReader PropertyReader::Child(std::string_view key) const {
  const uint32_t value = Value(key);
  // A missing key is quiet; a value of another kind warns. Either way the constructor turns it
  // into an empty reader, whose getters return their fallbacks.
  if (value != PropertyTree::kNone && tree_->KindOf(value) != PropertyTree::Kind::Object) Warn(key, "must be an object");
  return PropertyReader(*this, value, "/" + std::string(key));
}

std::vector<PropertyReader> PropertyReader::Children(std::string_view key) const {
  std::vector<PropertyReader> result;
  const uint32_t value = Value(key);
  if (value == PropertyTree::kNone) return result;
  if (tree_->KindOf(value) != PropertyTree::Kind::Array) {
    Warn(key, "must be an array of objects");
    return result;
  }
  for (uint32_t i = 0; i < tree_->Size(value); ++i) {
    const uint32_t item = tree_->Element(value, i);
    if (tree_->KindOf(item) != PropertyTree::Kind::Object) {
      Warn(key, "holds an entry that is not an object; skipped");
      continue;
    }
    // i is the position in the source array, not in result, so messages point at the right entry
    // even after skipped ones.
    result.push_back(PropertyReader(*this, item, "/" + std::string(key) + "[" + std::to_string(i) + "]"));
  }
  return result;
}

GameObject* PropertyReader::ObjectAt(std::string_view key) const {
  const std::string path = String(key);
  // String gives "" for a missing key too, which would pass for the root below; Has tells the two
  // apart.
  if (!root_ || !Has(key)) return nullptr;
  if (path.empty() || path == ".") return root_;
  Transform* found = root_->GetTransform().Find(path);
  if (!found) {
    Warn(key, "names \"" + path + "\", which is not in the template");
    return nullptr;
  }
  return &found->GetGameObject();
}

}  // namespace engine
