/*
 * Computes where each list item goes and how large the content becomes, without creating
 * containers. ReadContentLayout turns the content's components into a ContentLayout, and
 * PlaceItems picks the linear, grid or centred arithmetic by its kind. In the linear and grid
 * cases the content's width is settled first, then its height, and the items are placed against
 * that final size.
 */
#include "ui/lists/ItemLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using engine::Vector2;
using engine::ui::LayoutSizes;
using engine::ui::LinearChild;

namespace ItemLayout {
namespace {

// A container asks for its size through its layout element alone: no
// minimum, no flexible room, and a negative size is no opinion at all.
LayoutSizes ContainerSizes(float size) { return {0, size >= 0 ? size : 0, 0}; }

// Fitted compares these numbers, so FitMode must keep 0 as unconstrained, 1 as minimum and 2 as
// preferred.
int FitOf(engine::ui::ContentSizeFitter::FitMode mode) { return static_cast<int>(mode); }

float Fitted(int fit, const LayoutSizes& sizes, float current) {
  if (fit == 1) return sizes.min;
  if (fit == 2) return sizes.preferred;
  return current;
}

Placement PlaceLinear(const ContentLayout& layout, const std::vector<Vector2>& sizes, Vector2 contentSize) {
  const bool vertical = layout.kind == ContentLayout::Kind::Vertical;
  std::vector<LinearChild> children;
  children.reserve(sizes.size());
  for (const Vector2& size : sizes) children.push_back({ContainerSizes(size.x), ContainerSizes(size.y), size});
  Placement placement;
  // Width first, as the layout pass goes: the height may depend on it.
  placement.contentSize.x =
      Fitted(layout.fit[0], engine::ui::LinearGroupSizes(children, layout.linear, vertical, 0), contentSize.x);
  placement.contentSize.y =
      Fitted(layout.fit[1], engine::ui::LinearGroupSizes(children, layout.linear, vertical, 1), contentSize.y);
  // Uses the content size just computed, not the one passed in, so alignment follows a fitted
  // axis.
  const auto xs = engine::ui::LinearPlacement(children, layout.linear, vertical, 0, placement.contentSize.x);
  const auto ys = engine::ui::LinearPlacement(children, layout.linear, vertical, 1, placement.contentSize.y);
  placement.items.reserve(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) placement.items.push_back({{xs[i].position, ys[i].position}, {xs[i].size, ys[i].size}});
  return placement;
}

Placement PlaceGrid(const ContentLayout& layout, const std::vector<Vector2>& sizes, Vector2 contentSize) {
  // Only the number of items counts here: each gets the grid's cell size, whatever its own.
  const int count = static_cast<int>(sizes.size());
  Placement placement;
  placement.contentSize.x = Fitted(layout.fit[0], engine::ui::GridGroupSizes(count, layout.grid, 0, 0), contentSize.x);
  // The settled width is passed in because the row count can depend on how many columns fit.
  placement.contentSize.y = Fitted(
      layout.fit[1], engine::ui::GridGroupSizes(count, layout.grid, 1, placement.contentSize.x), contentSize.y);
  const auto cells = engine::ui::GridPlacement(count, layout.grid, placement.contentSize);
  placement.items.reserve(cells.size());
  for (const Vector2& cell : cells) placement.items.push_back({cell, layout.grid.cellSize});
  return placement;
}

}  // namespace

// The first enabled group of a known type and the first enabled fitter win. After a call with take
// true both are disabled, so a second call skips them; keep the first result.
ContentLayout ReadContentLayout(engine::GameObject& content, bool take) {
  ContentLayout layout;
  for (auto* group : content.GetComponents<engine::ui::LayoutGroup>()) {
    if (!group->Enabled()) continue;
    if (auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(group)) {
      layout.kind = ContentLayout::Kind::Grid;
      layout.grid = grid->Settings();
      layout.grid.padding = grid->GetPadding();
      layout.grid.childAlignment = grid->ChildAlignment();
    } else if (auto* linear = dynamic_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(group)) {
      // A linear group that is not vertical counts as horizontal.
      layout.kind = dynamic_cast<engine::ui::VerticalLayoutGroup*>(group) ? ContentLayout::Kind::Vertical
                                                                          : ContentLayout::Kind::Horizontal;
      layout.linear = linear->Settings();
    } else {
      // An unknown group type is passed over and stays enabled, even with take.
      continue;
    }
    if (take) group->SetEnabled(false);
    break;
  }
  for (auto* fitter : content.GetComponents<engine::ui::ContentSizeFitter>()) {
    if (!fitter->Enabled()) continue;
    layout.fit = {FitOf(fitter->HorizontalFit()), FitOf(fitter->VerticalFit())};
    if (take) fitter->SetEnabled(false);
    break;
  }
  return layout;
}

Placement PlaceItems(const ContentLayout& layout, const std::vector<Vector2>& sizes, Vector2 contentSize) {
  switch (layout.kind) {
    case ContentLayout::Kind::Vertical:
    case ContentLayout::Kind::Horizontal:
      return PlaceLinear(layout, sizes, contentSize);
    case ContentLayout::Kind::Grid:
      return PlaceGrid(layout, sizes, contentSize);
    case ContentLayout::Kind::None:
      break;
  }
  Placement placement;
  // A fitter without a group finds no size asked for.
  placement.contentSize = {layout.fit[0] != 0 ? 0 : contentSize.x, layout.fit[1] != 0 ? 0 : contentSize.y};
  placement.items.reserve(sizes.size());
  // Centres each item on its own: in a content 300 wide an item 100 wide starts at 100, and in one
  // fitted to 0 at -50.
  for (const Vector2& size : sizes) placement.items.push_back({(placement.contentSize - size) * 0.5f, size});
  return placement;
}

}  // namespace ItemLayout
