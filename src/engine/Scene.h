#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and the root objects it owns, in order. The scene
// manager owns scenes. Main thread only.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  [[nodiscard]] size_t RootCount() const { return roots_.size(); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;

 public:
  // Engine-internal access to the owned roots.
  std::vector<std::unique_ptr<GameObject>>& Roots() { return roots_; }
};

}  // namespace engine
