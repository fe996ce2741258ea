#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/LayoutMath.h"

namespace engine {
class GameObject;
}

// Where the items of a virtualised list go: the places the content's layout
// group would give one container per item, worked out from the items' sizes
// alone, so that the list makes containers only for the items on screen and
// still shows each item where a container of its own would have been. The
// arithmetic is the layout groups' own (LayoutMath); only ReadContentLayout
// touches the scene.
namespace ItemLayout {

// How the content arranges its children, read once from its components.
struct ContentLayout {
  enum class Kind { None, Vertical, Horizontal, Grid };
  Kind kind = Kind::None;
  engine::ui::LinearSettings linear;
  engine::ui::GridSettings grid;
  // Per axis (0 width, 1 height): 0 the content keeps its size, 1 it takes
  // the layout's minimum, 2 its preferred size (as a content size fitter).
  std::array<int, 2> fit{0, 0};
};

// The enabled layout group and size fitter of the content; with take true
// the list takes their work over: both are switched off, so that neither
// moves the list's containers nor sizes the content by them.
[[nodiscard]] ContentLayout ReadContentLayout(engine::GameObject& content, bool take);

// One item's container: its top-left corner measured from the content's
// left and top edges, and its size.
struct ItemPlace {
  engine::Vector2 position;
  engine::Vector2 size;
};

struct Placement {
  std::vector<ItemPlace> items;
  // The content's size: what the layout asks on a fitted axis, else the
  // size it had.
  engine::Vector2 contentSize;
};

// The places of items of the given sizes (a container's preferred and own
// size) in a content of the given size. Without a layout group every
// container stays at the content's centre, where a new child sits.
[[nodiscard]] Placement PlaceItems(const ContentLayout& layout, const std::vector<engine::Vector2>& sizes,
                                   engine::Vector2 contentSize);

}  // namespace ItemLayout
