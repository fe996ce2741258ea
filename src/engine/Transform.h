#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GeometryEpoch.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

namespace engine {

namespace detail {
class SceneAccess;
}

// Position, rotation and scale of a scene object relative to its parent, and
// the hierarchy seen from the object: parent, ordered children, find by path,
// sibling order, reparenting. Every scene object has exactly one transform,
// its first component (a RectTransform for UI objects); it cannot be
// destroyed on its own. Main thread only.
class Transform : public Component {
 public:
  Transform() = default;

  [[nodiscard]] virtual Vector3 LocalPosition() const { return pose_ ? pose_->position : Vector3{0, 0, 0}; }
  virtual void SetLocalPosition(Vector3 position);
  [[nodiscard]] Quaternion LocalRotation() const { return pose_ ? pose_->rotation : Quaternion{}; }
  void SetLocalRotation(Quaternion rotation);
  [[nodiscard]] Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  [[nodiscard]] Vector3 LocalScale() const { return pose_ ? pose_->scale : Vector3{1, 1, 1}; }
  // Some layout groups place children by their scale: a new scale of a rect
  // tells the layout, as a new size does.
  void SetLocalScale(Vector3 scale);

  // World space.
  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 position);
  [[nodiscard]] Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  // The world scale, ignoring skew from rotated parents (as the engine does).
  [[nodiscard]] Vector3 LossyScale() const;
  [[nodiscard]] Vector3 TransformPoint(Vector3 localPoint) const;
  // A point of this transform's space in its parent's space.
  [[nodiscard]] Vector3 TransformPointToParent(Vector3 localPoint) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 worldPoint) const;

  // Hierarchy.
  [[nodiscard]] Transform* Parent() const;
  // Moves the object to the end of parent's children (nullptr: a root of its
  // scene). With worldPositionStays the world position, rotation and scale
  // are kept; without it the local values are. Refuses, with an error, to
  // make an object its own descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int ChildCount() const;
  // nullptr when index is out of range.
  [[nodiscard]] Transform* GetChild(int index) const;
  // A descendant by a relative path of names ("Info/Scroll View/Viewport"),
  // inactive objects included; nullptr when a step is missing.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] Transform& Root();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

  // Whether a value worked out from this transform and its parents (at
  // stamp.computedAt) still holds: neither it nor any parent has moved
  // since. Engine-internal, for caches of rects and corners.
  [[nodiscard]] bool Holds(detail::GeometryStamp& stamp) const;

 protected:
  Transform(const Transform& other);
  // Its place in the parent changed.
  void Moved();
  // Its own rect changed: its children's places in it may have.
  void ChildrenMoved();
  // Its place changed without its parent being told (it was given a parent).
  void MarkMoved() { movedAt_ = detail::NoteGeometry(); }
  // Copies the local values of another transform (a clone, or a plain
  // transform turning into a rect transform).
  virtual void CopyLocalValuesFrom(const Transform& other);

 private:
  friend class GameObject;
  friend class detail::SceneAccess;

  // The local values, kept apart and made at the first one that is not the
  // default: nearly every object is a UI rect, placed by its anchors (its
  // position is the rect's own), neither turned nor scaled.
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
  };
  Pose& MadePose();

  std::unique_ptr<Pose> pose_;
  // The geometry epoch of its last change.
  uint64_t movedAt_ = 0;
};

}  // namespace engine
