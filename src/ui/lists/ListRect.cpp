/*
 * Turns a container's size, pivot and transform into world corners and hands them to the owning
 * list for the visibility test. Corners are worked out at each query, so moving or resizing the
 * container needs no notice.
 */
#include "ui/lists/ListRect.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "ui/lists/VirtualListView.h"

using engine::Vector3;

engine::Transform& ListRect::Trans() { return GetTransform(); }

void ListRect::SetPanel(VirtualListView* panel) { panel_ = panel; }

void ListRect::SetWidth(int32_t width) { mWidth = ClampItemSize(width); }

void ListRect::SetHeight(int32_t height) { mHeight = ClampItemSize(height); }

void ListRect::SetPivot(Pivot pivot) {
  if (pivot == mPivot) return;
  engine::Transform& trans = Trans();
  // Corner 0 is the bottom left, and its world shift is undone by moving the object. From Center
  // to BottomLeft at width 100 and scale 1 it goes from -50 to 0, so the object moves by -50.
  const Vector3 before = trans.TransformPoint(ListRectLocalCorners(pivotOffset(), mWidth, mHeight)[0]);
  mPivot = pivot;
  const Vector3 after = trans.TransformPoint(ListRectLocalCorners(pivotOffset(), mWidth, mHeight)[0]);
  Vector3 position = trans.Position();
  position.x += before.x - after.x;
  position.y += before.y - after.y;
  trans.SetPosition(position);
  Vector3 local = trans.LocalPosition();
  local.x = std::nearbyint(local.x);
  local.y = std::nearbyint(local.y);
  trans.SetLocalPosition(local);
}

// The returned array is a member that the next call overwrites.
const std::array<Vector3, 4>& ListRect::worldCorners() {
  const engine::Transform& trans = Trans();
  const auto local = ListRectLocalCorners(pivotOffset(), mWidth, mHeight);
  for (size_t i = 0; i < local.size(); ++i) mCorners[i] = trans.TransformPoint(local[i]);
  return mCorners;
}

bool ListRect::isVisible() {
  VirtualListView* list = panel();
  if (!list) return false;
  const auto& corners = worldCorners();
  return list->IsVisible(corners[0], corners[1], corners[2], corners[3]);
}

void ListRect::RemapReferences(const engine::CloneMap& map) { map.Remap(panel_); }
