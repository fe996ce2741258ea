/*
 * Arranges the active child rects of an object in a row, a column or a grid. The horizontal input
 * step must come first, since it collects the children that the later steps reuse; the input steps
 * store the group's total sizes, and the layout steps then place the children. Sizes and places
 * are worked out by shared functions on plain settings and child data, and SetChildAlongAxis
 * writes the results to the rects. Property setters mark the layout for rebuild, while
 * LoadProperties just fills the fields.
 */
#include "engine/ui/LayoutGroup.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/TemplateProperties.h"

namespace engine::ui {
namespace {

// One enabled element with the flag is enough to leave the object out; a disabled element has no
// say.
bool IgnoresLayout(const GameObject& object) {
  for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
    if (element->Enabled() && element->IgnoreLayout()) return true;
  }
  return false;
}

// The fallback works per side: a padding entry with just "left" changes the left and keeps the
// other three.
Padding ReadPadding(const PropertyReader& properties, Padding fallback) {
  if (!properties.Has("padding")) return fallback;
  const PropertyReader padding = properties.Child("padding");
  return {padding.Float("left", fallback.left), padding.Float("right", fallback.right),
          padding.Float("top", fallback.top), padding.Float("bottom", fallback.bottom)};
}

}  // namespace

void LayoutGroup::SetPadding(Padding padding) {
  padding_ = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  SetDirty();
}

// An object without a rect, or one inactive in the hierarchy, is skipped, so its changes mark no
// rebuild.
void LayoutGroup::SetDirty() {
  if (RectTransform* rect = GetRectTransform(); rect && GetGameObject().ActiveInHierarchy()) {
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

// Collects the children in sibling order. Inactive children, those without a rect and those that
// ignore layout are left out of the list, so they take up no place in the row or grid. The list
// holds plain pointers and is refilled on each call.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  const Transform& transform = GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    GameObject& child = transform.GetChild(i)->GetGameObject();
    RectTransform* rect = child.GetRectTransform();
    if (!rect || !child.ActiveInHierarchy() || IgnoresLayout(child)) continue;
    rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(LayoutSizes sizes, int axis) {
  AxisRef(totalMin_, axis) = sizes.min;
  AxisRef(totalPreferred_, axis) = sizes.preferred;
  AxisRef(totalFlexible_, axis) = sizes.flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, Axis(child.SizeDelta(), axis));
}

// Places the child's near edge at a distance from the group's left side (axis 0) or top side (axis
// 1), whatever the child's pivot. Positions on the vertical axis count downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  // Both anchors go to the same point, the left edge or the top edge, so on this axis the size
  // delta set below is the child's size itself. With stretched anchors it would be added to the
  // parent's size.
  AxisRef(anchorMin, axis) = axis == 0 ? 0.0f : 1.0f;
  AxisRef(anchorMax, axis) = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchorMin(anchorMin);
  child.SetAnchorMax(anchorMax);
  Vector2 sizeDelta = child.SizeDelta();
  AxisRef(sizeDelta, axis) = size;
  child.SetSizeDelta(sizeDelta);
  Vector2 anchored = child.AnchoredPosition();
  const float pivot = Axis(child.Pivot(), axis);
  // The anchored position is that of the pivot, not of an edge. A child 100 wide with pivot 0.5 at
  // position 20 gets x = 20 + 50 = 70; one 40 high with pivot 0.5 at position 10 gets y = -10 - 20
  // = -30, negative because y points up from the top anchor.
  AxisRef(anchored, axis) = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
  child.SetAnchoredPosition(anchored);
}

Vector2 LayoutGroup::GroupSize() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->GetRect().size() : Vector2{};
}

void LayoutGroup::LoadProperties(const PropertyReader& properties) {
  padding_ = ReadPadding(properties, padding_);
  childAlignment_ = ReadEnum(properties, "childAlignment", childAlignment_, kTextAnchorNames);
}

LinearSettings HorizontalOrVerticalLayoutGroup::Settings() const {
  LinearSettings settings;
  settings.padding = GetPadding();
  settings.spacing = spacing_;
  settings.childAlignment = ChildAlignment();
  settings.controlWidth = controlWidth_;
  settings.controlHeight = controlHeight_;
  settings.forceExpandWidth = expandWidth_;
  settings.forceExpandHeight = expandHeight_;
  return settings;
}

// Read afresh on each call, so the vertical steps see the children as the horizontal ones left
// them. The entries keep the order of RectChildren, which SetChildrenAlongAxis relies on to match
// places to rects by index.
std::vector<LinearChild> HorizontalOrVerticalLayoutGroup::Children() const {
  std::vector<LinearChild> children;
  for (RectTransform* rect : RectChildren()) {
    LinearChild child;
    child.width = {LayoutUtility::GetMinSize(*rect, 0), LayoutUtility::GetPreferredSize(*rect, 0),
                   LayoutUtility::GetFlexibleSize(*rect, 0)};
    child.height = {LayoutUtility::GetMinSize(*rect, 1), LayoutUtility::GetPreferredSize(*rect, 1),
                    LayoutUtility::GetFlexibleSize(*rect, 1)};
    child.size = rect->SizeDelta();
    children.push_back(child);
  }
  return children;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call fills the child list that Children reads; without it the sizes would come from
  // the previous pass.
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetLayoutInputForAxis(LinearGroupSizes(Children(), Settings(), isVertical_, 0), 0);
}

// Uses the list from the horizontal step and does not collect again.
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
  SetLayoutInputForAxis(LinearGroupSizes(Children(), Settings(), isVertical_, 1), 1);
}

// A child's size is written only when the group controls that axis. Otherwise the child keeps its
// size delta and is just moved, though its anchors are still pinned to the group's edge.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const auto placed = LinearPlacement(Children(), Settings(), isVertical_, axis, Axis(GroupSize(), axis));
  const bool control = axis == 0 ? controlWidth_ : controlHeight_;
  const auto& children = RectChildren();
  for (size_t i = 0; i < children.size() && i < placed.size(); ++i) {
    if (control) {
      SetChildAlongAxis(*children[i], axis, placed[i].position, placed[i].size);
    } else {
      SetChildAlongAxis(*children[i], axis, placed[i].position);
    }
  }
}

// Like the setters below, marks the layout even when the value is the same.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
  controlWidth_ = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
  controlHeight_ = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
  expandWidth_ = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
  expandHeight_ = value;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::LoadProperties(const PropertyReader& properties) {
  LayoutGroup::LoadProperties(properties);
  spacing_ = properties.Float("spacing", spacing_);
  controlWidth_ = properties.Bool("childControlWidth", controlWidth_);
  controlHeight_ = properties.Bool("childControlHeight", controlHeight_);
  expandWidth_ = properties.Bool("childForceExpandWidth", expandWidth_);
  expandHeight_ = properties.Bool("childForceExpandHeight", expandHeight_);
}

// Padding and alignment live in the base class, so they are merged into a copy each time the grid
// functions need the full settings.
GridSettings GridLayoutGroup::WithPadding() const {
  GridSettings settings = settings_;
  settings.padding = GetPadding();
  settings.childAlignment = ChildAlignment();
  return settings;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // The last argument is the group's width, given as 0 here because this step is what works out
  // the width to ask for.
  SetLayoutInputForAxis(GridGroupSizes(static_cast<int>(RectChildren().size()), WithPadding(), 0, 0), 0);
}

// Passes the group's actual width, since the number of cells that fit across can decide how many
// rows are needed.
void GridLayoutGroup::CalculateLayoutInputVertical() {
  SetLayoutInputForAxis(GridGroupSizes(static_cast<int>(RectChildren().size()), WithPadding(), 1, GroupSize().x), 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Every cell is one size; the places follow in the vertical step, once the
  // grid's own height is known.
  for (RectTransform* child : RectChildren()) {
    // Position 0 is temporary on both axes; SetLayoutVertical writes the final places.
    SetChildAlongAxis(*child, 0, 0, settings_.cellSize.x);
    SetChildAlongAxis(*child, 1, 0, settings_.cellSize.y);
  }
}

// Sets x as well as y, because a cell's place is worked out from the group's full size. It must
// therefore follow the horizontal step, and it writes the cell size again along with each place.
void GridLayoutGroup::SetLayoutVertical() {
  const auto& children = RectChildren();
  const auto cells = GridPlacement(static_cast<int>(children.size()), WithPadding(), GroupSize());
  for (size_t i = 0; i < children.size() && i < cells.size(); ++i) {
    SetChildAlongAxis(*children[i], 0, cells[i].x, settings_.cellSize.x);
    SetChildAlongAxis(*children[i], 1, cells[i].y, settings_.cellSize.y);
  }
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
  settings_.cellSize = size;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  settings_.spacing = spacing;
  SetDirty();
}
void GridLayoutGroup::SetStartCorner(GridCorner corner) {
  settings_.startCorner = corner;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis axis) {
  settings_.startAxis = axis;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
  settings_.constraint = constraint;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  // Zero and negative counts become 1, so a fixed grid has at least one column or row;
  // LoadProperties keeps the same lower bound.
  settings_.constraintCount = count < 1 ? 1 : count;
  SetDirty();
}

// The base class reads padding and alignment first; a missing key here leaves its setting as it
// was.
void GridLayoutGroup::LoadProperties(const PropertyReader& properties) {
  LayoutGroup::LoadProperties(properties);
  settings_.cellSize = properties.Vec2("cellSize", settings_.cellSize);
  settings_.spacing = properties.Vec2("spacing", settings_.spacing);
  settings_.startCorner = ReadEnum(properties, "startCorner", settings_.startCorner,
                                   {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  settings_.startAxis = ReadEnum(properties, "startAxis", settings_.startAxis, {"Horizontal", "Vertical"});
  settings_.constraint = ReadEnum(properties, "constraint", settings_.constraint,
                                  {"Flexible", "FixedColumnCount", "FixedRowCount"});
  settings_.constraintCount = std::max(1, properties.Int("constraintCount", settings_.constraintCount));
}

}  // namespace engine::ui
