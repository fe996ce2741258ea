/*
 * Keeps a map from type name to factory and builds components by looking their name up in it.
 */
#include "engine/ComponentRegistry.h"

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  // The name is read here before the next line moves it away.
  if (factories_.contains(typeName)) Log::Warning("component type registered again: " + typeName);
  factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Contains(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace engine
