#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasRenderSystem.h"
#include "ui/lists/ListGeometry.h"
#include "ui/lists/ListRect.h"
#include "ui/lists/ScrollViewCore.h"
#include "ui/lists/VisibleRangeRules.h"

// A scroll view that holds any number of items and builds item views only
// for those on screen. Each item gets a light container object (sized by the
// adapter, placed by the content's layout group); once per frame, before the
// scroll movement, a visibility pass binds a pooled item view to each
// container that came inside the list's rect and releases the view of each
// one that left it. ScrollListView and QLScrollRect are the two lists; they
// differ in their scroll policy, the container names and rect type, and
// paging. The list owns its containers and the view pool; the adapter
// belongs to the window that made it (shared). Main thread only.
//
// The pass does not test every container: while the containers lie in item
// order along one axis of an unrotated content (as a column, a row or a grid
// puts them), the ones that can be inside are found by binary search over
// their extents (cached until a container moves), and only those and the
// ones shown so far are tested by the visibility rule, in the pass's order,
// so the outcome is the rule's. Under a mask, containers wholly outside the
// mask by more than half its size are left out of drawing.
class VirtualListView : public ScrollViewCore, public engine::ui::IDrawCuller {
 public:
  struct ItemContainer;

  // A pooled item view; free while Container is none.
  struct ItemView {
    engine::Handle<engine::GameObject> View;
    // What the adapter keeps with the view (its display component).
    engine::Handle<engine::Component> Tag;
    ItemContainer* Container = nullptr;
  };

  // One per item index.
  struct ItemContainer {
    engine::Handle<engine::GameObject> go;
    engine::Handle<engine::Transform> trans;
    engine::Handle<ListRect> widget;
    bool visible = false;
    ItemView* view = nullptr;

    // Destroys the object with everything under it and forgets it all.
    void Destroy();
  };

  // What a window supplies its items through (normally a BaseAdpater).
  class IListViewAdapter {
   public:
    virtual ~IListViewAdapter() = default;
    virtual int GetCount() = 0;
    // The layer of the container objects.
    virtual int GetLayer() = 0;
    // Width and height of the item's container.
    virtual engine::Vector2 GetSize(int index) = 0;
    // Fills the view for the item (creating its object when it has none)
    // and returns the view to show.
    virtual ItemView& GetView(int index, ItemView& view) = 0;
    // The item's container left the list; view is its bound view, if any.
    virtual void OnRelease(int index, ItemView* view) = 0;
    // A container of this adapter is going away.
    virtual void OnDestroy(engine::GameObject& container) = 0;
    virtual void OnGC() = 0;
  };
  using AdapterPtr = std::shared_ptr<IListViewAdapter>;

  // Binds a new adapter (or none) and rebuilds every container; views appear
  // from the next visibility pass on.
  void SetAdapter(AdapterPtr adapter);
  // Switches to another adapter over the existing containers after the data
  // changed: adds containers for new items, resizes the shown ones, hides the
  // surplus and refills the bound views at once.
  void RefreshView(AdapterPtr adapter);

  // Whether the bounding box of four world points overlaps the list's own
  // rect (taken as centred on the list's origin).
  [[nodiscard]] bool IsVisible(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d);
  // The view to hand to the adapter for a container, bound both ways.
  ItemView& FindItemView(ItemContainer& container);
  void RecycleItemView(ItemContainer& container);
  // Real seconds since the previous call, in whole milliseconds, at most 1.
  float UpdateRealTimeDelta();
  [[nodiscard]] engine::Transform* viewRoot() const { return m_Content.Get(); }

  // A container's rect changed its size or pivot.
  void OnItemGeometryChanged() { geometry_.dirty = true; }
  // Culls the containers far outside the mask (the canvas renderer asks,
  // just before it draws).
  void UpdateCulling() override;

  [[nodiscard]] IListViewAdapter* Adapter() const { return mAdapter.get(); }
  [[nodiscard]] size_t ContainerCount() const { return mChildren ? mChildren->size() : 0; }
  [[nodiscard]] ItemContainer* ContainerAt(size_t index) const;
  [[nodiscard]] size_t PoolSize() const { return viewList.size(); }

 protected:
  explicit VirtualListView(const ScrollViewPolicy& policy) : ScrollViewCore(policy) {}
  // A copy carries the scroll settings; containers and views are not copied.
  VirtualListView(const VirtualListView& other) : ScrollViewCore(other) {}

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  [[nodiscard]] virtual std::string ContainerName(int index) const = 0;
  virtual ListRect& AddContainerRect(engine::GameObject& object) = 0;

 private:
  void CreateContainer(int index);
  void ApplySize(ItemContainer& container, int index);
  // Places new or resized containers now, so the next pass sees them where
  // the layout puts them rather than piled up at the content's origin.
  void LayOutContainersNow();
  // The old rule's step for one item index.
  void VisitContainer(int index);
  // The items whose container may overlap the world box (widened by margin
  // content units on each side along the axis); nothing when the containers'
  // places do not allow the arithmetic.
  [[nodiscard]] std::optional<VisibleRangeRules::Range> RangeIn(const ListBox& box, float margin, int count);
  [[nodiscard]] bool RefreshGeometry(int count);
  // The world box of the nearest mask between the content and the list.
  [[nodiscard]] std::optional<ListBox> MaskBox() const;
  void CullOutside(std::optional<VisibleRangeRules::Range> drawn);

  // Where the containers lie along the chosen axis, in the content's space.
  struct Geometry {
    engine::Handle<engine::RectTransform> content;
    // The content's rect: its children's places are taken from it.
    engine::Rect contentRect;
    uint64_t version = 0;
    int count = -1;
    bool dirty = true;
    bool usable = false;
    int axis = 1;
    VisibleRangeRules::Order order = VisibleRangeRules::Order::Unordered;
    std::vector<VisibleRangeRules::Span> spans;
  };

  ListBox box_;
  Geometry geometry_;
  // The item indexes whose container the last pass found inside, in order.
  std::vector<int> shown_;
  bool shownStale_ = false;
  // The containers drawn; the others are culled. Nothing: none is culled.
  std::optional<VisibleRangeRules::Range> drawn_;
  std::vector<std::unique_ptr<ItemView>> viewList;
  std::optional<std::vector<std::unique_ptr<ItemContainer>>> mChildren;
  AdapterPtr mAdapter;
  RealTimeDelta realTime_;
};
