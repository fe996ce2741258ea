#include "engine/PropertyReader.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

using nlohmann::json;

PropertyReader::PropertyReader(const json* node, std::string where, GameObject* root)
    : node_(node && node->is_object() ? node : nullptr), where_(std::move(where)), root_(root) {}

const json* PropertyReader::Value(std::string_view key) const {
  if (!node_) return nullptr;
  auto it = node_->find(key);
  return it == node_->end() ? nullptr : &*it;
}

void PropertyReader::Warn(std::string_view key, std::string_view problem) const {
  Log::Warning(where_ + ": \"" + std::string(key) + "\" " + std::string(problem));
}

bool PropertyReader::Has(std::string_view key) const { return Value(key) != nullptr; }

bool PropertyReader::Bool(std::string_view key, bool fallback) const {
  const json* value = Value(key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  Warn(key, "must be true or false");
  return fallback;
}

int PropertyReader::Int(std::string_view key, int fallback) const {
  const json* value = Value(key);
  if (!value) return fallback;
  if (value->is_number_integer()) return value->get<int>();
  Warn(key, "must be a whole number");
  return fallback;
}

float PropertyReader::Float(std::string_view key, float fallback) const {
  const json* value = Value(key);
  if (!value) return fallback;
  if (value->is_number()) return value->get<float>();
  Warn(key, "must be a number");
  return fallback;
}

std::string PropertyReader::String(std::string_view key, std::string fallback) const {
  const json* value = Value(key);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  Warn(key, "must be a text");
  return fallback;
}

bool PropertyReader::ReadFloats(std::string_view key, float* out, size_t minCount, size_t maxCount) const {
  const json* value = Value(key);
  if (!value) return false;
  if (!value->is_array() || value->size() < minCount || value->size() > maxCount) {
    Warn(key, "must be an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
    return false;
  }
  for (const json& item : *value) {
    if (!item.is_number()) {
      Warn(key, "must hold numbers");
      return false;
    }
  }
  for (size_t i = 0; i < value->size(); ++i) out[i] = (*value)[i].get<float>();
  return true;
}

Vector2 PropertyReader::Vec2(std::string_view key, Vector2 fallback) const {
  float values[2] = {fallback.x, fallback.y};
  return ReadFloats(key, values, 2, 2) ? Vector2{values[0], values[1]} : fallback;
}

Vector3 PropertyReader::Vec3(std::string_view key, Vector3 fallback) const {
  float values[3] = {fallback.x, fallback.y, fallback.z};
  return ReadFloats(key, values, 2, 3) ? Vector3{values[0], values[1], values[2]} : fallback;
}

Color PropertyReader::ColorValue(std::string_view key, Color fallback) const {
  float values[4] = {fallback.r, fallback.g, fallback.b, 1.0f};
  return ReadFloats(key, values, 3, 4) ? Color{values[0], values[1], values[2], values[3]} : fallback;
}

std::vector<std::string> PropertyReader::StringList(std::string_view key) const {
  std::vector<std::string> result;
  const json* value = Value(key);
  if (!value) return result;
  if (!value->is_array()) {
    Warn(key, "must be an array of texts");
    return result;
  }
  for (const json& item : *value) {
    if (item.is_string()) {
      result.push_back(item.get<std::string>());
    } else {
      Warn(key, "holds an entry that is not a text; skipped");
    }
  }
  return result;
}

std::vector<float> PropertyReader::FloatList(std::string_view key) const {
  std::vector<float> result;
  const json* value = Value(key);
  if (!value) return result;
  if (!value->is_array()) {
    Warn(key, "must be an array of numbers");
    return result;
  }
  for (const json& item : *value) {
    if (item.is_number()) {
      result.push_back(item.get<float>());
    } else {
      Warn(key, "holds an entry that is not a number; skipped");
    }
  }
  return result;
}

std::vector<int> PropertyReader::IntList(std::string_view key) const {
  std::vector<int> result;
  const json* value = Value(key);
  if (!value) return result;
  if (!value->is_array()) {
    Warn(key, "must be an array of whole numbers");
    return result;
  }
  for (const json& item : *value) {
    if (item.is_number_integer()) {
      result.push_back(item.get<int>());
    } else {
      Warn(key, "holds an entry that is not a whole number; skipped");
    }
  }
  return result;
}

PropertyReader PropertyReader::Child(std::string_view key) const {
  const json* value = Value(key);
  if (value && !value->is_object()) Warn(key, "must be an object");
  return PropertyReader(value, where_ + "/" + std::string(key), root_);
}

std::vector<PropertyReader> PropertyReader::Children(std::string_view key) const {
  std::vector<PropertyReader> result;
  const json* value = Value(key);
  if (!value) return result;
  if (!value->is_array()) {
    Warn(key, "must be an array of objects");
    return result;
  }
  for (size_t i = 0; i < value->size(); ++i) {
    const json& item = (*value)[i];
    if (!item.is_object()) {
      Warn(key, "holds an entry that is not an object; skipped");
      continue;
    }
    result.emplace_back(&item, where_ + "/" + std::string(key) + "[" + std::to_string(i) + "]", root_);
  }
  return result;
}

GameObject* PropertyReader::ObjectAt(std::string_view key) const {
  const std::string path = String(key);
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
