/*
 * Turns child sizes and group settings into requested lengths and child positions, keeping no
 * state between calls; axis 0 is x and 1 is y. For a linear group, ChildSizes reduces each child
 * to three sizes, LinearGroupSizes combines them, and LinearPlacement repeats that sum to divide
 * the length the group really got. For a grid, GridGroupSizes and GridPlacement count cells with
 * the same helpers, so a flexible grid asks for the rows it will later fill. StartOffset does the
 * aligning for both kinds.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// An uncontrolled child offers its current size as both minimum and preferred, so it can't be
// squeezed. Forced expansion lifts flexible to at least 1 even then: the child's slot grows while
// the child keeps its size.
LayoutSizes ChildSizes(const LinearChild& child, const LinearSettings& settings, int axis) {
  const bool control = axis == 0 ? settings.controlWidth : settings.controlHeight;
  const bool expand = axis == 0 ? settings.forceExpandWidth : settings.forceExpandHeight;
  LayoutSizes sizes;
  if (control) {
    sizes = axis == 0 ? child.width : child.height;
  } else {
    sizes.min = axis == 0 ? child.size.x : child.size.y;
    sizes.preferred = sizes.min;
  }
  if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

// Cells that fit on an axis of a flexible grid, at least one.
int CellsThatFit(float available, float cell, float spacing) {
  // Guards the division below against a zero or negative step; callers cap the huge count by the
  // number of children.
  if (cell + spacing <= 0) return INT_MAX;
  // n cells need only n - 1 gaps, so one spacing is added to the room before dividing: 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing
  // a cell that fits exactly.
  return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

// Rounds up for a >= 0 and b > 0, so 7 over 3 gives 3. Using the remainder instead of adding b - 1
// avoids overflow when b is INT_MAX.
int CeilDiv(int a, int b) { return a / b + (a % b > 0 ? 1 : 0); }

}  // namespace

float AlignmentOnAxis(TextAnchor anchor, int axis) {
  const int value = static_cast<int>(anchor);
  // Relies on the anchors being numbered row by row in threes: MiddleRight is 5, so x gets 5 % 3 =
  // 2, giving 1, and y gets 5 / 3 = 1, giving 0.5.
  return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

float StartOffset(float groupSize, float required, const Padding& padding, TextAnchor alignment, int axis) {
  // Group 200, padding 10 on each side and required 100 leave 80, so a centred block starts at 10
  // + 40 = 50. A block that is too long makes this negative, and centred or end alignment then
  // moves its start back past the padding.
  const float surplus = groupSize - (required + padding.Total(axis));
  return padding.Start(axis) + surplus * AlignmentOnAxis(alignment, axis);
}

LayoutSizes LinearGroupSizes(const std::vector<LinearChild>& children, const LinearSettings& settings,
                             bool isVertical, int axis) {
  const float padding = settings.padding.Total(axis);
  // True for the cross axis: x in a vertical group, y in a horizontal one. There the largest child
  // decides; on the main axis the children add up.
  const bool alongOtherAxis = isVertical != (axis == 1);
  // Starting from the padding means an empty group still asks for its padding.
  LayoutSizes total{padding, padding, 0};
  for (const auto& child : children) {
    const LayoutSizes sizes = ChildSizes(child, settings, axis);
    if (alongOtherAxis) {
      total.min = std::max(sizes.min + padding, total.min);
      total.preferred = std::max(sizes.preferred + padding, total.preferred);
      total.flexible = std::max(sizes.flexible, total.flexible);
    } else {
      total.min += sizes.min + settings.spacing;
      total.preferred += sizes.preferred + settings.spacing;
      total.flexible += sizes.flexible;
    }
  }
  // The loop added a spacing after every child, the last included, so one is taken back; three
  // children with spacing 5 keep 10.
  if (!alongOtherAxis && !children.empty()) {
    total.min -= settings.spacing;
    total.preferred -= settings.spacing;
  }
  // Children may prefer less than their minimum; LinearPlacement needs preferred >= min for its
  // interpolation.
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

std::vector<AxisPlacement> LinearPlacement(const std::vector<LinearChild>& children, const LinearSettings& settings,
                                           bool isVertical, int axis, float groupSize) {
  std::vector<AxisPlacement> placed;
  placed.reserve(children.size());
  const bool control = axis == 0 ? settings.controlWidth : settings.controlHeight;
  const float alignment = AlignmentOnAxis(settings.childAlignment, axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  if (alongOtherAxis) {
    const float inner = groupSize - settings.padding.Total(axis);
    for (const auto& child : children) {
      const LayoutSizes sizes = ChildSizes(child, settings, axis);
      // With 180 inside the padding, a child of minimum 50 and preferred 120 takes 120 if rigid,
      // or 180 if flexible.
      const float required = std::clamp(inner, sizes.min, sizes.flexible > 0 ? groupSize : sizes.preferred);
      const float start = StartOffset(groupSize, required, settings.padding, settings.childAlignment, axis);
      if (control) {
        placed.push_back({start, required});
      } else {
        const float own = axis == 0 ? child.size.x : child.size.y;
        // Aligns the child inside its slot: 100 centred in a slot of 180 moves 40 further in.
        placed.push_back({start + (required - own) * alignment, own});
      }
    }
    return placed;
  }

  const LayoutSizes total = LinearGroupSizes(children, settings, isVertical, axis);
  float position = settings.padding.Start(axis);
  float flexibleMultiplier = 0;
  const float surplus = groupSize - total.preferred;
  if (surplus > 0) {
    // Room beyond the preferred length either shifts the whole block by the alignment, when no
    // child is flexible, or is shared out among the flexible ones.
    if (total.flexible == 0) {
      // The total already includes the padding and StartOffset adds it again, so it is removed
      // here.
      position = StartOffset(groupSize, total.preferred - settings.padding.Total(axis), settings.padding,
                             settings.childAlignment, axis);
    } else {
      // A surplus of 90 over flexible sizes 1 and 2 gives 30 per unit, so those children grow by
      // 30 and 60.
      flexibleMultiplier = surplus / total.flexible;
    }
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. Otherwise a group of 150 between minimum 100 and preferred
  // 200 gives 0.5, putting each child halfway between its own two sizes; below the minimum the
  // children stay at their minimum and overflow.
  if (total.min != total.preferred) {
    minMaxLerp = std::clamp((groupSize - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  }
  for (const auto& child : children) {
    const LayoutSizes sizes = ChildSizes(child, settings, axis);
    const float size = Lerp(sizes.min, sizes.preferred, minMaxLerp) + sizes.flexible * flexibleMultiplier;
    if (control) {
      placed.push_back({position, size});
    } else {
      const float own = axis == 0 ? child.size.x : child.size.y;
      placed.push_back({position + (size - own) * alignment, own});
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children stay spread out.
    position += size + settings.spacing;
  }
  return placed;
}

std::vector<Vector2> GridPlacement(int count, const GridSettings& settings, Vector2 groupSize) {
  std::vector<Vector2> cells;
  // The clamps below need an upper bound of at least 1.
  if (count <= 0) return cells;
  int cellCountX = 1;
  int cellCountY = 1;
  const int constraint = std::max(1, settings.constraintCount);
  if (settings.constraint == GridConstraint::FixedColumnCount) {
    cellCountX = constraint;
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (settings.constraint == GridConstraint::FixedRowCount) {
    cellCountY = constraint;
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = CellsThatFit(groupSize.x - settings.padding.Total(0), settings.cellSize.x, settings.spacing.x);
    cellCountY = CellsThatFit(groupSize.y - settings.padding.Total(1), settings.cellSize.y, settings.spacing.y);
  }

  // Corner numbers hold right in the low bit and bottom in the next: LowerLeft is 2, giving 0 and
  // 1.
  const int cornerX = static_cast<int>(settings.startCorner) % 2;
  const int cornerY = static_cast<int>(settings.startCorner) / 2;
  int cellsPerMainAxis;
  int actualX;
  int actualY;
  if (settings.startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Limits the block to the cells in use, so alignment ignores empty columns and rows: two
    // children in a three-column grid are aligned as a block two cells wide.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }
  const Vector2 required{
      static_cast<float>(actualX) * settings.cellSize.x + static_cast<float>(actualX - 1) * settings.spacing.x,
      static_cast<float>(actualY) * settings.cellSize.y + static_cast<float>(actualY - 1) * settings.spacing.y};
  const Vector2 start{
      StartOffset(groupSize.x, required.x, settings.padding, settings.childAlignment, 0),
      StartOffset(groupSize.y, required.y, settings.padding, settings.childAlignment, 1)};

  cells.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    int x;
    int y;
    if (settings.startAxis == GridAxis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors within the used block, so with three columns the first child lands in column 2 and a
    // part-filled last row sits against the right.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    cells.push_back({start.x + (settings.cellSize.x + settings.spacing.x) * static_cast<float>(x),
                     start.y + (settings.cellSize.y + settings.spacing.y) * static_cast<float>(y)});
  }
  return cells;
}

LayoutSizes GridGroupSizes(int count, const GridSettings& settings, int axis, float groupWidth) {
  const int constraint = std::max(1, settings.constraintCount);
  const float cell = axis == 0 ? settings.cellSize.x : settings.cellSize.y;
  const float spacing = axis == 0 ? settings.spacing.x : settings.spacing.y;
  const float padding = settings.padding.Total(axis);
  int minCells;
  int preferredCells;
  if (axis == 0) {
    if (settings.constraint == GridConstraint::FixedColumnCount) {
      minCells = preferredCells = constraint;
    } else if (settings.constraint == GridConstraint::FixedRowCount) {
      minCells = preferredCells = CeilDiv(count, constraint);
    } else {
      minCells = 1;
      // Prefers a roughly square grid: 10 children ask for 4 columns.
      preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
  } else {
    if (settings.constraint == GridConstraint::FixedColumnCount) {
      minCells = CeilDiv(count, constraint);
    } else if (settings.constraint == GridConstraint::FixedRowCount) {
      minCells = constraint;
    } else {
      // The rows depend on how many columns fit, so the width must be settled before the height is
      // asked for.
      const int columns = CellsThatFit(groupWidth - settings.padding.Total(0), settings.cellSize.x, settings.spacing.x);
      minCells = CeilDiv(count, columns);
    }
    preferredCells = minCells;
  }
  // No cells take no room, not minus one spacing.
  auto length = [&](int cells) {
    return cells <= 0 ? padding : padding + (cell + spacing) * static_cast<float>(cells) - spacing;
  };
  const float min = length(minCells);
  const float preferred = length(preferredCells);
  // Negative flexible means the grid has no opinion on stretching.
  return {min, preferred, -1};
}

}  // namespace engine::ui
