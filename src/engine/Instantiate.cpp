/*
 * Copies a live object tree in steps: build it detached, attach it, point references at the
 * copies, place it, then wake it. CopyTree fills the map from originals to copies as it descends,
 * and references are remapped only when the map is complete, since a component may refer to one
 * copied after it. A template builds its own tree instead.
 */
#include "engine/Instantiate.h"

#include "engine/CloneMap.h"
#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/SceneAccess.h"
#include "engine/Template.h"

namespace engine {
namespace {

using detail::SceneAccess;

void CopyTree(const GameObject& original, GameObject& copy, CloneMap& map, std::vector<Handle<Component>>& copied) {
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  SceneAccess::SetActiveSelf(copy, original.ActiveSelf());
  map.Add(original, copy);
  // Must come before the transform is copied and mapped: it replaces the copy's transform, and the
  // map would otherwise name the destroyed one.
  if (original.GetRectTransform()) copy.AddComponent<RectTransform>();
  SceneAccess::CopyTransform(original.GetTransform(), copy.GetTransform());
  map.Add(original.GetTransform(), copy.GetTransform());
  // Component 0 is the transform, already handled above.
  for (size_t i = 1; i < original.ComponentCount(); ++i) {
    const Component& component = original.ComponentAt(i);
    if (component.IsDestroying()) continue;
    std::unique_ptr<Component> duplicate = component.Clone();
    if (!duplicate) {
      Log::Warning(component.TypeName() + " on " + original.Name() + " cannot be copied; left out of the clone");
      continue;
    }
    Component& added = copy.AddComponent(std::move(duplicate));
    map.Add(component, added);
    copied.emplace_back(added);
  }
  const Transform& transform = original.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    const GameObject& child = transform.GetChild(i)->GetGameObject();
    if (child.IsDestroying()) continue;
    GameObject& childCopy = SceneAccess::AddChild(copy, SceneAccess::NewDetached(child.Name()));
    CopyTree(child, childCopy, map, copied);
  }
}

GameObject& Clone(const GameObject& original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  std::unique_ptr<GameObject> root = SceneAccess::NewDetached(original.Name() + "(Clone)");
  CloneMap map;
  std::vector<Handle<Component>> copied;
  CopyTree(original, *root, map, copied);
  // Attached only after the copying, so cloning an object under itself does not walk into its own
  // copy.
  GameObject& placed = SceneAccess::Place(std::move(root), parent);
  for (const Handle<Component>& handle : copied) {
    // Skips a copy that was destroyed while an earlier one was remapped.
    if (Component* component = handle.Get()) {
      detail::Lifecycle::Guarded(*component, "RemapReferences", [&] { component->RemapReferences(map); });
    }
  }
  // World values depend on the parent, so they are set once the copy is attached, and before Wake
  // so that Awake sees them.
  if (position) placed.GetTransform().SetPosition(*position);
  if (rotation) placed.GetTransform().SetRotation(*rotation);
  SceneAccess::Wake(placed);
  return placed;
}

}  // namespace

GameObject& Instantiate(const Template& source, Transform* parent) {
  return source.Build(Engine::Current().Components(), parent);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Clone(original, parent, &position, &rotation);
}

}  // namespace engine
