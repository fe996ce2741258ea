#pragma once

#include <memory>
#include <string>

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace engine::detail {

// What building a tree out of the scenes needs (templates, clones): objects
// that count as inactive until the whole tree and its data exist, then placed
// and woken at once. Engine-internal.
class SceneAccess {
 public:
  // A new object outside every scene, counting as inactive until Place.
  static std::unique_ptr<GameObject> NewDetached(std::string name);
  static GameObject& AddChild(GameObject& parent, std::unique_ptr<GameObject> child);
  // Sets the flag without hooks (nothing of a detached tree has hooks run).
  static void SetActiveSelf(GameObject& object, bool active);
  static void CopyTransform(const Transform& from, Transform& to);
  // Puts the tree under parent (nullptr: a root of the active scene); no hook
  // runs yet.
  static GameObject& Place(std::unique_ptr<GameObject> root, Transform* parent);
  // Ends the building state and runs the creation and enable hooks of every
  // part now active in the hierarchy.
  static void Wake(GameObject& root);
};

}  // namespace engine::detail
