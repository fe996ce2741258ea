/*
 * Destroys a scene's owned roots, which needs GameObject's full type, and hands out non-owning
 * pointers in root order.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (const auto& root : roots_) result.push_back(root.get());
  return result;
}

}  // namespace engine
