#pragma once

#include <string>

#include "engine/Log.h"
#include "ui/lists/VirtualListView.h"
#include "ui/windows/ElementFactory.h"

// The base of the list adapters: every item has the same size unless a
// subclass says otherwise, containers go on the UI layer, and a destroyed
// container's object is destroyed. A subclass keeps its items and its view
// template, sets Count and size in its constructor and implements GetView:
// when the view has no View yet, instantiate the template into it (keeping
// the display component in Tag), then fill it from the item. Owned by the
// window that made it, shared with its list. Main thread only.
class BaseAdpater : public VirtualListView::IListViewAdapter {
 public:
  using ItemView = VirtualListView::ItemView;

  // The engine's layer named "UI".
  static constexpr int kUiLayer = 5;

  BaseAdpater() : layerMask(kUiLayer) {}

  int GetCount() override { return Count; }
  int GetLayer() final { return layerMask; }
  engine::Vector2 GetSize(int /*index*/) override { return size; }
  void OnRelease(int /*index*/, ItemView* /*view*/) override {}
  void OnDestroy(engine::GameObject& container) override;
  void OnGC() override {}

  // The view's display component: the one kept in Tag, or one made from
  // the template into the view's container the first time (kept in View and
  // Tag). Nothing, logged with the owner, when it cannot be made.
  template <typename Cell>
  static Cell* CellOf(ItemView& view, const std::string& templatePath, const std::string& owner) {
    if (auto* cell = dynamic_cast<Cell*>(view.Tag.Get())) return cell;
    engine::Transform* container = view.Container ? view.Container->trans.Get() : nullptr;
    if (!container) {
      engine::Log::Error(owner + ": a list cell has no container");
      return nullptr;
    }
    Cell* cell = ElementFactory::Make<Cell>(templatePath, *container, owner);
    if (!cell) return nullptr;
    view.View = &cell->GetGameObject();
    view.Tag = cell;
    return cell;
  }

  int layerMask;
  int Count = 0;
  engine::Vector2 size;
};

// The adapter base of the page-snapping list; the same as BaseAdpater.
class QLAdpater : public BaseAdpater {};
