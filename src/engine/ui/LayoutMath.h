#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// The placement rules of the layout groups as pure functions over plain
// numbers. Positions are measured from the group's left edge (x) and top edge
// (y) to the child's own left and top edges; the components turn them into
// anchored positions.

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  [[nodiscard]] float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
  [[nodiscard]] float Start(int axis) const { return axis == 0 ? left : top; }
};

// 0 for left or top, 0.5 for the middle, 1 for right or bottom.
[[nodiscard]] float AlignmentOnAxis(TextAnchor anchor, int axis);

// The start of a block `required` long (padding excluded) inside a group
// `groupSize` long, placed by the alignment in the space the padding leaves.
[[nodiscard]] float StartOffset(float groupSize, float required, const Padding& padding, TextAnchor alignment,
                                int axis);

// The three sizes a layout asks of an element along one axis.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
  friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

// A child of a horizontal or vertical group: its layout sizes on both axes and
// its current size (kept when the group does not control it).
struct LinearChild {
  LayoutSizes width;
  LayoutSizes height;
  Vector2 size;
};

struct LinearSettings {
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlWidth = false;
  bool controlHeight = false;
  bool forceExpandWidth = true;
  bool forceExpandHeight = true;
};

struct AxisPlacement {
  float position;
  float size;
  friend bool operator==(const AxisPlacement&, const AxisPlacement&) = default;
};

// What a horizontal (isVertical false) or vertical group asks for on an axis.
[[nodiscard]] LayoutSizes LinearGroupSizes(const std::vector<LinearChild>& children, const LinearSettings& settings,
                                           bool isVertical, int axis);

// Where the children go on an axis of a group `groupSize` long.
[[nodiscard]] std::vector<AxisPlacement> LinearPlacement(const std::vector<LinearChild>& children,
                                                         const LinearSettings& settings, bool isVertical, int axis,
                                                         float groupSize);

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

struct GridSettings {
  Padding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

// The top-left corner of each of `count` cells, in child order; every cell is
// `cellSize` big.
[[nodiscard]] std::vector<Vector2> GridPlacement(int count, const GridSettings& settings, Vector2 groupSize);

// What a grid asks for on an axis; the height depends on the width the grid has.
[[nodiscard]] LayoutSizes GridGroupSizes(int count, const GridSettings& settings, int axis, float groupWidth);

}  // namespace engine::ui
