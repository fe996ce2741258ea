#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/lists/ItemLayout.h"
#include "ui/lists/ListGeometry.h"
#include "ui/lists/ListRect.h"
#include "ui/lists/ScrollViewCore.h"
#include "ui/lists/VisibleRangeRules.h"

// A scroll view that holds any number of items and makes objects only for
// those on screen. The list lays its content out itself: it reads the
// content's layout group and size fitter once and takes their work over,
// placing every item where the group would have placed a container of its
// own (ItemLayout) and sizing the content as the fitter would. Once per
// frame, before the scroll movement, a visibility pass gives each item that
// came inside the list's rect a light container (named by the list, sized by
// the adapter, at the item's place) and binds a pooled item view to it, and
// releases the view of each item that left, its container going back to the
// list's pool with the view still under it, so the next item to come in
// gets both without re-parenting. Opening a list of ten thousand items thus
// makes a screenful of objects, and a frame visits only the items shown and
// those the binary search over their places finds inside. ScrollListView and
// QLScrollRect are the two lists; they differ in their scroll policy, the
// container names and rect type, and paging. The list owns its containers
// and the view pool; the adapter belongs to the window that made it
// (shared). Main thread only.
class VirtualListView : public ScrollViewCore {
 public:
  struct ItemContainer;

  // A pooled item view; free while Container is none.
  struct ItemView {
    engine::Handle<engine::GameObject> View;
    // What the adapter keeps with the view (its display component).
    engine::Handle<engine::Component> Tag;
    ItemContainer* Container = nullptr;
  };

  // The container of an item on screen; pooled, it passes from item to item.
  struct ItemContainer {
    engine::Handle<engine::GameObject> go;
    engine::Handle<engine::Transform> trans;
    engine::Handle<ListRect> widget;
    bool visible = false;
    ItemView* view = nullptr;
    // The item held, or -1 while the container waits in the pool.
    int index = -1;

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

  // Binds a new adapter (or none): the old adapter's containers go, and the
  // items are laid out anew; views appear from the next visibility pass on.
  void SetAdapter(AdapterPtr adapter);
  // Switches to another adapter after the data changed: the items are laid
  // out again by their new sizes, the shown ones refilled at once; an item
  // beyond the new count keeps its container and view, hidden, until the
  // count grows again or the adapter is replaced.
  void RefreshView(AdapterPtr adapter);
  // How a window hands the fresh adapter of each redraw to its list:
  // RefreshView while the list holds items, SetAdapter otherwise.
  void BindAdapter(AdapterPtr adapter);

  // Whether the bounding box of four world points overlaps the list's own
  // rect (taken as centred on the list's origin).
  [[nodiscard]] bool IsVisible(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d);
  // The view to hand to the adapter for a container, bound both ways.
  ItemView& FindItemView(ItemContainer& container);
  void RecycleItemView(ItemContainer& container);
  // Real seconds since the previous call, in whole milliseconds, at most 1.
  float UpdateRealTimeDelta();
  [[nodiscard]] engine::Transform* viewRoot() const { return m_Content.Get(); }

  [[nodiscard]] IListViewAdapter* Adapter() const { return mAdapter.get(); }
  // The items the list has room for: the count of the last SetAdapter, grown
  // by every RefreshView; 0 while unbound. A window asks it to choose between
  // RefreshView and SetAdapter.
  [[nodiscard]] int SlotCount() const { return slots_; }
  // The items that hold a container (those on screen, and those a shrinking
  // refresh hid), in item order.
  [[nodiscard]] const std::vector<ItemContainer*>& Containers() const { return held_; }
  // The container of the item, or nullptr when it has none.
  [[nodiscard]] ItemContainer* ContainerAt(int index) const;
  // Where the item's container goes, from the content's left and top edges;
  // nothing for an index outside the items laid out.
  [[nodiscard]] std::optional<ItemLayout::ItemPlace> PlaceOf(int index) const;
  [[nodiscard]] size_t PoolSize() const { return viewList.size(); }
  // Every container object the list holds, in use or pooled.
  [[nodiscard]] size_t ContainersMade() const { return made_.size(); }

 protected:
  explicit VirtualListView(const ScrollViewPolicy& policy) : ScrollViewCore(policy) {}
  // A copy carries the scroll settings; containers and views are not copied.
  VirtualListView(const VirtualListView& other) : ScrollViewCore(other) {}

  void Update() override;

  // Pages are the items, whether or not they have a container.
  [[nodiscard]] int ContentChildCount() const override { return slots_; }
  [[nodiscard]] float PageSpacing() const override { return pageSpacing_; }

  [[nodiscard]] virtual std::string ContainerName(int index) const = 0;
  virtual ListRect& AddContainerRect(engine::GameObject& object) = 0;

 private:
  // Asks the sizes of the first count items and lays them out.
  void LayOut(int count);
  // Places the items by the sizes asked, and the held containers with them.
  void Place();
  void PlaceContainer(ItemContainer& container);
  void ApplySize(ItemContainer& container);
  void DropContainers(bool release);
  // A container for the item: a pooled one, or a new one.
  ItemContainer& TakeContainer(int index);
  void FreeContainer(ItemContainer& container);
  // One step of the pass for an item.
  void VisitItem(int index);
  // The visibility rule for the item's place.
  [[nodiscard]] bool ItemInside(int index) const;
  // The items whose place may overlap the list's box; nothing when the
  // content's transform does not allow the arithmetic.
  [[nodiscard]] std::optional<VisibleRangeRules::Range> Candidates(int count) const;

  // The items' places along the axis they run on, in the content's
  // top-left space, for the binary search.
  struct Runs {
    bool usable = false;
    int axis = 1;
    VisibleRangeRules::Order order = VisibleRangeRules::Order::Unordered;
    std::vector<VisibleRangeRules::Span> spans;
  };

  ItemLayout::ContentLayout layout_;
  bool layoutTaken_ = false;
  // Per item laid out: the size the adapter gave and the place.
  std::vector<engine::Vector2> sizes_;
  std::vector<ItemLayout::ItemPlace> places_;
  Runs runs_;
  // The content's size the places were worked out for.
  engine::Vector2 laidFor_;
  float pageSpacing_ = 0;
  int slots_ = 0;
  ListBox box_;

  std::vector<std::unique_ptr<ItemView>> viewList;
  std::vector<std::unique_ptr<ItemContainer>> made_;
  // Containers holding items, in item order, and those waiting.
  std::vector<ItemContainer*> held_;
  std::vector<ItemContainer*> pooled_;
  AdapterPtr mAdapter;
  RealTimeDelta realTime_;
};
