#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/PropertyReader.h"

namespace engine::ui {

// Helpers for reading UI components' properties from templates.

// Reads an enumeration from a template by the name of its value (in
// declaration order: the first name is value 0). An unknown name keeps the
// fallback and is reported with where it was found.
template <typename E, typename Names>
[[nodiscard]] E ReadEnum(const PropertyReader& properties, std::string_view key, E fallback, const Names& names) {
  if (!properties.Has(key)) return fallback;
  const std::string value = properties.String(key);
  int index = 0;
  for (std::string_view name : names) {
    if (name == value) return static_cast<E>(index);
    ++index;
  }
  properties.Warn(key, "unknown value \"" + value + "\"");
  return fallback;
}

// The names of TextAnchor's values, for ReadEnum.
inline constexpr std::array<std::string_view, 9> kTextAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

template <typename E>
[[nodiscard]] E ReadEnum(const PropertyReader& properties, std::string_view key, E fallback,
                         std::initializer_list<std::string_view> names) {
  return ReadEnum<E, std::initializer_list<std::string_view>>(properties, key, fallback, names);
}

// A component of the object at the path held by key (relative to the
// template's root); empty when the key is missing, the path leads nowhere or
// the object lacks the component (the last two reported).
template <typename T>
[[nodiscard]] Handle<T> ReadComponentRef(const PropertyReader& properties, std::string_view key) {
  if (!properties.Has(key)) return {};
  GameObject* object = properties.ObjectAt(key);
  if (!object) return {};
  T* component = object->GetComponent<T>();
  if (!component) properties.Warn(key, "the object lacks the component asked for");
  return Handle<T>(component);
}

}  // namespace engine::ui
