/*
 * Stores an object's local position, rotation and scale and works out world values on demand by
 * walking up the parents. Setters stamp the transform with a new geometry epoch, and Holds
 * compares such stamps along the parent chain to tell whether a cached result is still good.
 * Reparenting moves ownership of the object between lists, restores the world values if asked, and
 * then reports a change of activity. The pose is created only when a value differs from the
 * default, so code here must allow for its absence.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/GeometryEpoch.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"

namespace engine {
namespace {

// A scale of zero cannot be undone, so that axis comes back as 0 instead of infinity or NaN.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

// Nearly every UI object is neither turned nor scaled: scaling by one and
// turning by nothing add only zero terms, so a point just moves.
bool OnlyMoves(const Quaternion& rotation, Vector3 scale) {
  return rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && scale.x == 1 && scale.y == 1 && scale.z == 1;
}

// Unlike OnlyMoves this tests w too: a rotation that passes may go unstored, and LocalRotation
// then returns the default in its place.
bool IsIdentity(const Quaternion& rotation) {
  return rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1;
}

}  // namespace

// The pose is copied, not shared, so changing the copy leaves the source alone.
Transform::Transform(const Transform& other)
    : Component(other), pose_(other.pose_ ? std::make_unique<Pose>(*other.pose_) : nullptr), movedAt_(other.movedAt_) {}

Transform::Pose& Transform::MadePose() {
  if (!pose_) pose_ = std::make_unique<Pose>();
  return *pose_;
}

void Transform::SetLocalPosition(Vector3 position) {
  // A default value may be skipped only while there is no pose; once there is one, zero must
  // overwrite the old position.
  if (pose_ || !(position == Vector3{0, 0, 0})) MadePose().position = position;
  Moved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (pose_ || !IsIdentity(rotation)) MadePose().rotation = rotation;
  Moved();
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
  // Read through the virtual getter, as a rect works out its position itself and may have one
  // without any pose.
  const Vector3 position = other.LocalPosition();
  if (other.pose_ || pose_ || !(position == Vector3{0, 0, 0})) {
    Pose& pose = MadePose();
    pose.position = position;
    pose.rotation = other.LocalRotation();
    pose.scale = other.LocalScale();
  }
  Moved();
}

void Transform::Moved() { MarkMoved(); }

void Transform::ChildrenMoved() { MarkMoved(); }

bool Transform::Holds(detail::GeometryStamp& stamp) const {
  // A computedAt of 0 means nothing has been worked out yet.
  if (stamp.computedAt == 0) return false;
  // Nothing at all has moved since the last successful check, so the walk up the parents can be
  // spared.
  if (stamp.checkedAt == detail::geometryEpoch) return true;
  for (const GameObject* object = &GetGameObject(); object; object = object->parent_) {
    // A value computed at epoch 7 is stale if this object or any parent moved at 9.
    if (object->GetTransform().movedAt_ > stamp.computedAt) return false;
  }
  stamp.checkedAt = detail::geometryEpoch;
  return true;
}

void Transform::SetLocalScale(Vector3 scale) {
  // An equal scale ends here, so neither the cached geometry nor the layout is disturbed.
  if (LocalScale() == scale) return;
  MadePose().scale = scale;
  Moved();
  if (RectTransform* rect = GetGameObject().GetRectTransform()) detail::NoteRectDimensions(*rect);
}

// Scales, then rotates, then moves: with scale (2, 2, 1), no rotation and position (10, 0, 0), the
// point (3, 4, 0) becomes (16, 8, 0).
Vector3 Transform::TransformPointToParent(Vector3 localPoint) const {
  if (!pose_ || OnlyMoves(pose_->rotation, pose_->scale)) return localPoint + LocalPosition();
  return pose_->rotation.Rotate(Vector3::Scale(localPoint, pose_->scale)) + LocalPosition();
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  const Vector3 inParent = TransformPointToParent(localPoint);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes the steps in reverse, outermost parent first. In the example above, (16, 8, 0) goes to
// (6, 8, 0) and then back to (3, 4, 0).
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
  if (!pose_ || OnlyMoves(pose_->rotation, pose_->scale)) return inParent - LocalPosition();
  const Vector3 unrotated = pose_->rotation.Inverse().Rotate(inParent - LocalPosition());
  return {SafeDivide(unrotated.x, pose_->scale.x), SafeDivide(unrotated.y, pose_->scale.y),
          SafeDivide(unrotated.z, pose_->scale.z)};
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  // The local position is already a point in the parent's space, so the object's own rotation and
  // scale play no part.
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * LocalRotation() : LocalRotation();
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* parent = Parent();
  // Solves parent * local = world for local; the inverse must stand on the left, since quaternion
  // products depend on order.
  SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), LocalScale()) : LocalScale();
}

Transform* Transform::Parent() const {
  GameObject* parent = GetGameObject().parent_;
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = GetGameObject();
  GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
  if (newParent == self.parent_) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused as
  // well.
  for (GameObject* step = newParent; step; step = step->parent_) {
    if (step == &self) {
      Log::Error("cannot make " + self.Name() + " a child of its own descendant " + newParent->Name());
      return;
    }
  }
  // World values and activity depend on the old parents, so they must be read before the object is
  // detached.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasActive = self.ActiveInHierarchy();
  Scene& scene = self.GetScene();

  GameObject* oldParent = self.parent_;
  // Ownership rests in this local between the two lists, which keeps the object alive while it
  // belongs to neither.
  std::unique_ptr<GameObject> owned = self.DetachFromOwner();
  GameObject::AttachTo(std::move(owned), newParent, scene);
  detail::NoteReparent(self, oldParent);

  if (worldPositionStays) {
    SetRotation(rotation);
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // A world scale of 2 under a parent of scale 4 needs a local scale of 0.5.
    const Vector3 localScale{SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                             SafeDivide(scale.z, parentScale.z)};
    if (pose_ || !(localScale == Vector3{1, 1, 1})) MadePose().scale = localScale;
    Moved();
    SetPosition(position);
  }
  const bool isActive = self.ActiveInHierarchy();
  // Lifecycle calls are due only if the move changed whether the object is active in the
  // hierarchy, and not for a dead object.
  if (wasActive == isActive || self.dead_) return;
  detail::NoteActivity(self);
  if (isActive) {
    detail::Lifecycle::Activated(self);
  } else {
    detail::Lifecycle::Deactivated(self);
  }
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = GetGameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<size_t>(index)]->GetTransform();
}

// Takes the first child with each name and does not go back to try a later one of the same name.
// Empty steps are skipped, so "Info//Icon" equals "Info/Icon" and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : current->GetGameObject().children_) {
      if (child->Name() == step) {
        next = &child->GetTransform();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const GameObject& self = GetGameObject();
  const auto& list = self.OwnerList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &self) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = GetGameObject().OwnerList();
  const int from = GetSiblingIndex();
  // In a list of four, -3 becomes 0 and 99 becomes 3.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto begin = list.begin();
  // Rotating shifts just the objects between the two places and keeps their order: in A B C D,
  // moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
  detail::NoteChildren(GetGameObject().parent_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetGameObject().OwnerList().size()) - 1); }

Transform& Transform::Root() {
  Transform* root = this;
  while (Transform* parent = root->Parent()) root = parent;
  return *root;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* step = this; step; step = step->Parent()) {
    if (step == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
