#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "assets/ResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"

// Makes elements from their templates under a parent: unscaled, at the
// parent's origin, with the element's component added when the template
// lacks it. A missing template is logged with the owner's name and gives
// nullptr. Main thread.
namespace ElementFactory {

template <typename T>
T* Make(const std::string& templatePath, engine::Transform& parent, const std::string& owner) {
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(templatePath);
  if (!source) {
    engine::Log::Error(owner + ": no element can be made from \"" + templatePath + "\"; it is left out");
    return nullptr;
  }
  engine::GameObject& object = engine::Instantiate(*source, &parent);
  object.GetTransform().SetLocalScale({1, 1, 1});
  object.GetTransform().SetLocalPosition({0, 0, 0});
  T* element = object.GetComponent<T>();
  return element ? element : &object.AddComponent<T>();
}

// The index-th element of a pool that grows on demand and is never shrunk;
// one that was destroyed is made again in its place.
template <typename T>
T* TakePooled(std::vector<engine::Handle<T>>& pool, std::size_t index, const std::string& templatePath,
              engine::Transform& parent, const std::string& owner) {
  if (index < pool.size() && pool[index]) return pool[index].Get();
  T* element = Make<T>(templatePath, parent, owner);
  if (!element) return nullptr;
  if (index < pool.size()) {
    pool[index] = element;
  } else {
    pool.emplace_back(element);
  }
  return element;
}

// Hides every element of a pool, before a list shows the ones it needs.
template <typename T>
void HideAll(const std::vector<engine::Handle<T>>& pool) {
  for (const auto& element : pool) {
    if (T* shown = element.Get()) shown->GetGameObject().SetActive(false);
  }
}

}  // namespace ElementFactory
