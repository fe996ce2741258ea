#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Transform.h"

namespace engine {

// The transform of UI objects: a rectangle placed by anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own), a size delta (its size
// minus the anchors' span) and an anchored position (the pivot's offset from
// the anchor reference point). The anchored position is what is stored, so
// children follow when their parent's rectangle changes. Under a parent
// without a rect the parent's rectangle counts as a point at its origin.
// Added in place of an object's plain transform (AddComponent<RectTransform>,
// or a template node with "rect"). Main thread only.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;

  // Setting the size, the anchors or the pivot to a new value tells the
  // layout (SceneObserver), which rebuilds what depends on it.
  [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value) { SetDimension(anchorMin_, value); }
  [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value) { SetDimension(anchorMax_, value); }
  [[nodiscard]] Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 value) { SetDimension(pivot_, value); }
  [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value) { SetDimension(sizeDelta_, value); }
  [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Moved();
  }
  [[nodiscard]] Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
  void SetAnchoredPosition3D(Vector3 value);

  // The rectangle in the object's own space: (-pivot * size, size).
  [[nodiscard]] Rect GetRect() const;
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Corners in local and in world space: bottom left, top left, top right,
  // bottom right. While the object is active the world corners are kept
  // until this rect or a parent moves, so drawing and hit tests of what
  // stands still cost nothing; an inactive one keeps nothing.
  [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
  [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
  // Engine-internal: the object left the active hierarchy.
  void ForgetWorldCorners() const { corners_.cache.reset(); }

  [[nodiscard]] Vector3 LocalPosition() const override;
  void SetLocalPosition(Vector3 position) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

 protected:
  void CopyLocalValuesFrom(const Transform& other) override;

 private:
  // The parent's rectangle in its space; an empty rectangle when the parent
  // has no rect (or there is no parent).
  void SetDimension(Vector2& field, Vector2 value);
  [[nodiscard]] Rect ParentRect() const;
  [[nodiscard]] Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{0, 0};
  float z_ = 0;
  // The world corners as last worked out, made only for rects someone
  // asks (what is drawn and hit). A copy of the rect (a clone) starts
  // without.
  struct WorldCorners {
    std::array<Vector3, 4> corners;
    detail::GeometryStamp stamp;
  };
  struct CornersSlot {
    CornersSlot() = default;
    CornersSlot(const CornersSlot&) {}
    CornersSlot& operator=(const CornersSlot&) { return *this; }
    std::unique_ptr<WorldCorners> cache;
  };

  // GetRect as last worked out (GeometryEpoch.h): a rectangle depends on
  // the parents' all the way up, and is asked for many times a frame.
  mutable Rect cachedRect_;
  mutable detail::GeometryStamp rectStamp_;
  mutable CornersSlot corners_;
};

}  // namespace engine
