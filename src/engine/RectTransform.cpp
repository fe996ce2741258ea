/*
 * Derives a rect's rectangle, corners and local position from its stored anchors, pivot, size
 * delta and anchored position, and turns a given position or size back into those values. Each
 * derivation starts at the parent's rectangle, so GetRect climbs through ParentRect until a cached
 * rectangle still holds or no rect is above. The setters store first and then call Moved.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/GeometryEpoch.h"
#include "engine/SceneChanges.h"

namespace engine {

// Setting an equal value returns early, so no layout notice goes out. The field must be a member
// of this object, because the notices name this rect.
void RectTransform::SetDimension(Vector2& field, Vector2 value) {
  if (field == value) return;
  field = value;
  Moved();
  ChildrenMoved();
  detail::NoteRectDimensions(*this);
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = Parent();
  const RectTransform* rect = parent ? parent->GetGameObject().GetRectTransform() : nullptr;
  return rect ? rect->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  // The pivot picks a point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 give 0.5,
  // which on a parent with x -200 and width 400 is 0.
  const float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {parent.x + parent.width * fx, parent.y + parent.height * fy};
}

Rect RectTransform::GetRect() const {
  if (Holds(rectStamp_)) return cachedRect_;
  const Rect parent = ParentRect();
  const float width = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float height = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  cachedRect_ = {-pivot_.x * width, -pivot_.y * height, width, height};
  rectStamp_.Computed();
  return cachedRect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  Vector2 sizeDelta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Solves GetRect's width formula for the size delta: size 300 under a parent 400 wide with
    // anchors 0.25 and 0.75 gives 300 - 200 = 100.
    sizeDelta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
  SetDimension(sizeDelta_, sizeDelta);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition_ = {value.x, value.y};
  z_ = value.z;
  Moved();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect rect = GetRect();
  return {Vector3{rect.xMin(), rect.yMin(), 0}, Vector3{rect.xMin(), rect.yMax(), 0},
          Vector3{rect.xMax(), rect.yMax(), 0}, Vector3{rect.xMax(), rect.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // An inactive object neither reads nor fills the cache, and works its corners out on each call.
  const bool keep = GetGameObject().ActiveInHierarchy();
  if (keep && corners_.cache && Holds(corners_.cache->stamp)) return corners_.cache->corners;
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = TransformPoint(corner);
  if (keep) {
    if (!corners_.cache) corners_.cache = std::make_unique<WorldCorners>();
    corners_.cache->corners = corners;
    corners_.cache->stamp.Computed();
  }
  return corners;
}

Vector3 RectTransform::LocalPosition() const {
  const Vector2 reference = AnchorReference();
  return {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  const Vector2 reference = AnchorReference();
  anchoredPosition_ = {position.x - reference.x, position.y - reference.y};
  z_ = position.z;
  Moved();
}

void RectTransform::CopyLocalValuesFrom(const Transform& other) {
  if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = rect->anchorMin_;
    anchorMax_ = rect->anchorMax_;
    pivot_ = rect->pivot_;
    sizeDelta_ = rect->sizeDelta_;
    anchoredPosition_ = rect->anchoredPosition_;
    z_ = rect->z_;
    SetLocalRotation(rect->LocalRotation());
    SetLocalScale(rect->LocalScale());
    ChildrenMoved();
    detail::NoteRectDimensions(*this);
    return;
  }
  // A plain transform has no anchors, so this rect keeps its own and SetLocalPosition converts the
  // position into an offset from them.
  SetLocalRotation(other.LocalRotation());
  SetLocalScale(other.LocalScale());
  SetLocalPosition(other.LocalPosition());
}

}  // namespace engine
