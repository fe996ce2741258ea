#pragma once

#include <string>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"

// Makes an element from its template under a parent: unscaled, at the
// parent's origin, with the element's component added when the template
// lacks it. nullptr, logged with the owner's name, when the template is
// missing. Main thread.
namespace ElementFactory {

template <typename T>
T* Make(const std::string& templatePath, engine::Transform& parent, const std::string& owner) {
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(templatePath);
  if (!source) {
    Debuger::LogError(owner + ": no element can be made from \"" + templatePath + "\"; it is left out");
    return nullptr;
  }
  engine::GameObject& object = engine::Instantiate(*source, &parent);
  object.GetTransform().SetLocalScale({1, 1, 1});
  object.GetTransform().SetLocalPosition({0, 0, 0});
  T* element = object.GetComponent<T>();
  return element ? element : &object.AddComponent<T>();
}

}  // namespace ElementFactory
