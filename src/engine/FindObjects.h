#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

namespace detail {
// Visits every object of the active scene, then of the persistent scene,
// depth first, until visit returns false.
void VisitObjects(const std::function<bool(GameObject&)>& visit);
}  // namespace detail

// The first component of type T on an object active in the hierarchy, among
// all loaded objects (the active scene first, then the persistent one, each
// depth first). A disabled behaviour on an active object counts, as in the
// engine; objects being destroyed do not.
template <typename T>
[[nodiscard]] T* FindObjectOfType() {
  T* result = nullptr;
  detail::VisitObjects([&](GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return true;
    result = object.GetComponent<T>();
    return result == nullptr;
  });
  return result;
}

template <typename T>
[[nodiscard]] std::vector<T*> FindObjectsOfType() {
  std::vector<T*> result;
  detail::VisitObjects([&](GameObject& object) {
    if (object.ActiveInHierarchy() && !object.IsDestroying()) {
      for (T* found : object.GetComponents<T>()) result.push_back(found);
    }
    return true;
  });
  return result;
}

}  // namespace engine
