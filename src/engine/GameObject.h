#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
namespace detail {
class Lifecycle;
class SceneAccess;
}  // namespace detail

// A scene object: a name, a tag, a layer, an active flag, a transform, ordered
// children and components. A parent owns its children and an object owns its
// components; a root object is owned by its scene (the active scene, or the
// persistent scene for objects kept across scene loads). Anyone else holds a
// Handle. Destroy (see Destroy.h) defers the end to the end of the frame.
// Main thread only; the engine must exist.
class GameObject final : public Object {
 public:
  // A new, active, empty object at the root of the active scene.
  static GameObject& Create(std::string name = "GameObject");
  // A new object under parent (keeping local values: it sits at the parent's
  // origin). A null parent makes it a root of the active scene.
  static GameObject& Create(std::string name, Transform* parent);
  // The first object active in the hierarchy with that name, searching the
  // active scene's roots, then the persistent ones, depth first. A name with
  // "/" is a path from a root ("UIRoot/Canvas"; a leading "/" is allowed).
  [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return *tag_; }
  void SetTag(std::string_view tag);
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date by every change of activity, parent and building state,
  // so the per-frame paths read a flag instead of walking the parents.
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activating runs the creation and enable hooks of what becomes active;
  // deactivating runs the disable hooks and stops the routines of what leaves
  // the active hierarchy.
  void SetActive(bool active);

  [[nodiscard]] Transform& GetTransform() const { return *transform_; }
  // nullptr for an object with a plain transform.
  [[nodiscard]] RectTransform* GetRectTransform() const {
    return isRect_ ? static_cast<RectTransform*>(transform_) : nullptr;
  }
  // The scene that owns this object's root.
  [[nodiscard]] Scene& GetScene() const;
  // Destroy was called and the end of the frame has not yet come.
  [[nodiscard]] bool IsDestroying() const { return destroying_; }

  // Left out of drawing and of the pointer's hits, with everything under it,
  // while it lies wholly outside the mask that clips it (a list's rows
  // scrolled out of view). Whoever knows that sets it; the rest of the
  // object's life (updates, layout, activity) goes on as before.
  [[nodiscard]] bool DrawCulled() const { return drawCulled_; }
  void SetDrawCulled(bool culled);

  // Attaches a new component. On an object active in the hierarchy its
  // creation and enable hooks run before this returns. AddComponent of a
  // RectTransform turns the plain transform into a rect one, keeping its
  // local values (and returns the existing one when it already is).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "not a component");
    if constexpr (std::is_same_v<T, RectTransform>) {
      return MakeRectTransform();
    } else {
      static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
      auto component = std::make_unique<T>(std::forward<Args>(args)...);
      T& result = *component;
      Attach(std::move(component));
      return result;
    }
  }
  // Attaches a component made elsewhere (the template registry, clones).
  Component& AddComponent(std::unique_ptr<Component> component);

  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = component->template As<T>()) return typed;
    }
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
      if (auto* typed = component->template As<T>()) result.push_back(typed);
    }
    return result;
  }
  // Whether any component is of one of the kinds (kind::k...).
  [[nodiscard]] bool HasKind(uint32_t kinds) const {
    for (const auto& component : components_) {
      if (component->IsKind(kinds)) return true;
    }
    return false;
  }
  // Self first, then the descendants depth first; objects that are not active
  // in the hierarchy are skipped unless includeInactive.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(includeInactive, result);
    return result;
  }
  // Self first, then each ancestor.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  [[nodiscard]] size_t ComponentCount() const { return components_.size(); }
  [[nodiscard]] Component& ComponentAt(size_t index) const { return *components_[index]; }

 private:
  friend class Transform;
  friend class Component;
  friend class detail::Lifecycle;
  friend class detail::SceneAccess;
  friend class SceneManager;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // The list that owns this object: its parent's children or its scene's
  // roots.
  [[nodiscard]] std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
  [[nodiscard]] std::unique_ptr<GameObject> DetachFromOwner();
  // Puts an owned object at the end of parent's children (nullptr: of scene's
  // roots).
  static GameObject& AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene);
  RectTransform& MakeRectTransform();
  // Recomputes the cached activity of this object and, where it changed, of
  // its descendants.
  void RefreshActiveInHierarchy();
  template <typename T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* found : GetComponents<T>()) out.push_back(found);
    for (const auto& child : children_) child->CollectInChildren<T>(includeInactive, out);
  }

  std::string name_;
  // Tags are few and shared by many objects: each is kept once for the run.
  const std::string* tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // While a template or a clone is being built, its tree counts as inactive
  // so no hook runs before every node and property is in place.
  bool building_ = false;
  bool destroying_ = false;
  bool dead_ = false;  // its destroy hooks have run or are running
  bool activeInHierarchy_ = true;
  bool drawCulled_ = false;
  bool isRect_ = false;  // transform_ is a RectTransform
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the owning scene of a root object
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
