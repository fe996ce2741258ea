/*
 * Assembles a tree of objects outside the scenes and brings it to life in one go. NewDetached sets
 * building_ on a new object, AddChild clears it on a child so that the root alone carries it,
 * Place hands the tree to its parent or the active scene, and Wake clears the last flag and runs
 * the hooks, so it has to come last.
 */
#include "engine/SceneAccess.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GeometryEpoch.h"
#include "engine/Lifecycle.h"
#include "engine/SceneChanges.h"

namespace engine::detail {

std::unique_ptr<GameObject> SceneAccess::NewDetached(std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  object->building_ = true;
  object->RefreshActiveInHierarchy();
  return object;
}

GameObject& SceneAccess::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  child->building_ = false;  // the root alone keeps the tree inactive
  // Taken before the move below, which leaves child null.
  GameObject& result = *child;
  child->parent_ = &parent;
  parent.children_.push_back(std::move(child));
  result.GetTransform().MarkMoved();
  result.RefreshActiveInHierarchy();
  return result;
}

void SceneAccess::SetActiveSelf(GameObject& object, bool active) {
  object.activeSelf_ = active;
  object.RefreshActiveInHierarchy();
}

void SceneAccess::CopyTransform(const Transform& from, Transform& to) { to.CopyLocalValuesFrom(from); }

GameObject& SceneAccess::Place(std::unique_ptr<GameObject> root, Transform* parent) {
  GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
  return GameObject::AttachTo(std::move(root), parentObject, Engine::Current().Scenes().ActiveScene());
}

void SceneAccess::Wake(GameObject& root) {
  root.building_ = false;
  root.RefreshActiveInHierarchy();
  // A tree still inactive in the hierarchy is neither reported nor given its hooks here.
  if (!root.ActiveInHierarchy()) return;
  NoteActivity(root);
  Lifecycle::Activated(root);
}

}  // namespace engine::detail
