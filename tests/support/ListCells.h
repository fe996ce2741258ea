#pragma once

#include <algorithm>
#include <vector>

#include "engine/RectTransform.h"
#include "ui/lists/ShownCells.h"

namespace testsupport {

// The display components a virtualised list has bound to its shown items,
// in item order.
template <typename Cell>
[[nodiscard]] std::vector<Cell*> ListCells(const VirtualListView* list) {
  return ShownCells<Cell>(list);
}

// Moves a vertical list's content so that the item's place starts at the
// top of the view, or the content's end meets the view's bottom when it
// is that near the end: where a player's scroll would leave it. The list
// binds the item's view in its next frame.
inline void ScrollToItem(VirtualListView& list, int index) {
  const auto place = list.PlaceOf(index);
  engine::RectTransform* content = list.Content();
  if (!place || !content) return;
  const engine::RectTransform* view = list.Viewport() ? list.Viewport() : list.GetRectTransform();
  const float reach = std::max(0.0f, content->GetRect().height - (view ? view->GetRect().height : 0));
  content->SetAnchoredPosition({content->AnchoredPosition().x, std::min(place->position.y, reach)});
}

// The cell the list shows for the item, or nullptr.
template <typename Cell>
[[nodiscard]] Cell* CellOfItem(const VirtualListView& list, int index) {
  const VirtualListView::ItemContainer* container = list.ContainerAt(index);
  return container && container->view ? dynamic_cast<Cell*>(container->view->Tag.Get()) : nullptr;
}

}  // namespace testsupport
