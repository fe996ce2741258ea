/*
 * Keeps the tree of scene objects and the state cached over it. An attached object lies in one
 * owning list, its parent's children or its scene's roots, and parent_ and scene_ say which;
 * AttachTo and DetachFromOwner change list and pointers together. Activity is worked out from the
 * top down into a flag, and SetActive hands over to Lifecycle for the hooks only once the whole
 * subtree is up to date. The transform holds the first place among the components, and code that
 * walks them relies on that.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <set>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/FindObjects.h"
#include "engine/GeometryEpoch.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/SceneChanges.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Every tag given so far, each once; never shrinks (tags come from the
// game's own templates and code).
const std::string* InternTag(std::string_view tag) {
  // Set nodes stay put as the set grows, so a returned pointer stays valid while more tags come in
  // and can be kept in tag_.
  static std::set<std::string, std::less<>> tags;
  auto found = tags.find(tag);
  if (found == tags.end()) found = tags.emplace(tag).first;
  return &*found;
}

const std::string* Untagged() {
  static const std::string* const untagged = InternTag("Untagged");
  return untagged;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), tag_(Untagged()) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  detail::Classify(*transform);
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components last to first, so nothing outlives what
  // it was attached to.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject& GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
  return AttachTo(std::move(object), parentObject, Engine::Current().Scenes().ActiveScene());
}

GameObject& GameObject::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene) {
  // Taken before the move below empties object; the object's address stays the same in its new
  // list.
  GameObject& result = *object;
  result.parent_ = parent;
  result.scene_ = parent ? nullptr : &scene;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    scene.Roots().push_back(std::move(object));
  }
  // Needs parent_ set, since it reads the parent's flag. It runs no hooks itself.
  result.RefreshActiveInHierarchy();
  result.transform_->MarkMoved();
  detail::NoteChildren(parent);
  return result;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
  return parent_ ? parent_->children_ : scene_->Roots();
}

// The object must be attached, or there is no list to search. Its activity flag keeps the old
// value until a refresh, such as the one in AttachTo.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = OwnerList();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; });
  // Moved out before the erase, which would otherwise destroy this object while its own method
  // runs.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  transform_->MarkMoved();
  parent_ = nullptr;
  scene_ = nullptr;
  return owned;
}

Scene& GameObject::GetScene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return *root->scene_;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // "/UIRoot/Canvas" becomes "UIRoot/Canvas": the slash is then at 6, rootName is "UIRoot" and
  // rest is "Canvas". With no further slash, the name is matched at any depth.
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  GameObject* result = nullptr;
  if (slash == std::string_view::npos) {
    detail::VisitObjects([&](GameObject& object) {
      if (object.name_ == nameOrPath && object.ActiveInHierarchy() && !object.destroying_) result = &object;
      return result == nullptr;
    });
    return result;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  detail::VisitObjects([&](GameObject& object) {
    // Roots may share a name: where the path fails under one, the next root of that name is tried.
    if (object.parent_ || object.name_ != rootName) return true;
    Transform* found = object.GetTransform().Find(rest);
    if (found && found->GetGameObject().ActiveInHierarchy()) result = &found->GetGameObject();
    return result == nullptr;
  });
  return result;
}

void GameObject::RefreshActiveInHierarchy() {
  // The parent's cached flag is taken as it stands, so a parent must be refreshed before its
  // children. An object with activeSelf_ true under an inactive parent gets false.
  const bool now = activeSelf_ && !building_ && (!parent_ || parent_->activeInHierarchy_);
  // Below this object, activity depends on this flag and the descendants' own state, so when it
  // did not change, theirs still holds and the walk ends.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (RectTransform* rect = GetRectTransform(); !now && rect) rect->ForgetWorldCorners();
  for (const auto& component : components_) {
    if (auto* behaviour = component->As<Behaviour>()) Engine::Current().NoteBehaviour(*behaviour);
  }
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetTag(std::string_view tag) {
  if (*tag_ != tag) tag_ = InternTag(tag);
}

void GameObject::SetDrawCulled(bool culled) {
  if (drawCulled_ == culled) return;
  drawCulled_ = culled;
  detail::NoteStructure();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  const bool now = ActiveInHierarchy();
  detail::NoteStructure();
  // Switching a child off under an inactive parent leaves was and now both false, so no hook runs.
  // A dead_ object gets its last hooks from DestroyNow instead.
  if (was == now || dead_) return;
  detail::NoteActivity(*this);
  if (now) {
    detail::Lifecycle::Activated(*this);
  } else {
    detail::Lifecycle::Deactivated(*this);
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (auto* rect = dynamic_cast<RectTransform*>(component.get())) {
    // The component passed in only lends its local values; it is never attached and ends with this
    // call, so callers must use the returned one.
    RectTransform& result = MakeRectTransform();
    result.gameObject_ = this;
    static_cast<Transform&>(result).CopyLocalValuesFrom(*rect);
    return result;
  }
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("an object has exactly one transform; not added to " + name_);
    return *transform_;
  }
  Component& result = *component;
  Attach(std::move(component));
  return result;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  detail::Classify(*component);
  Component& added = *component;
  components_.push_back(std::move(component));
  detail::NoteStructure();
  if (auto* behaviour = added.As<Behaviour>()) {
    Engine::Current().RegisterBehaviour(*behaviour);
    // Comes last because Awake may run in here, and it must already find the component in the list
    // and its object set.
    detail::Lifecycle::Added(*behaviour);
  }
}

RectTransform& GameObject::MakeRectTransform() {
  if (auto* rect = GetRectTransform()) return *rect;
  auto rect = std::make_unique<RectTransform>();
  rect->gameObject_ = this;
  detail::Classify(*rect);
  // Copied while the old transform still lives: replacing the first component below destroys it,
  // so pointers to it must not be kept across this call.
  static_cast<Transform&>(*rect).CopyLocalValuesFrom(*transform_);
  RectTransform& result = *rect;
  transform_ = rect.get();
  isRect_ = true;
  components_.front() = std::move(rect);
  detail::NoteStructure();
  detail::NoteRectDimensions(result);
  return result;
}

}  // namespace engine
