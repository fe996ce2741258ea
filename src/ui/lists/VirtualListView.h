#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/lists/ListGeometry.h"
#include "ui/lists/ListRect.h"
#include "ui/lists/ScrollViewCore.h"

// A scroll view that holds any number of items and builds item views only
// for those on screen. Each item gets a light container object (sized by the
// adapter, placed by the content's layout group); once per frame, before the
// scroll movement, a visibility pass binds a pooled item view to each
// container that came inside the list's rect and releases the view of each
// one that left it. ScrollListView and QLScrollRect are the two lists; they
// differ in their scroll policy, the container names and rect type, and
// paging. The list owns its containers and the view pool; the adapter
// belongs to the window that made it (shared). Main thread only.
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

  [[nodiscard]] IListViewAdapter* Adapter() const { return mAdapter.get(); }
  [[nodiscard]] size_t ContainerCount() const { return mChildren ? mChildren->size() : 0; }
  [[nodiscard]] ItemContainer* ContainerAt(size_t index) const;
  [[nodiscard]] size_t PoolSize() const { return viewList.size(); }

 protected:
  explicit VirtualListView(const ScrollViewPolicy& policy) : ScrollViewCore(policy) {}
  // A copy carries the scroll settings; containers and views are not copied.
  VirtualListView(const VirtualListView& other) : ScrollViewCore(other) {}

  void Update() override;

  [[nodiscard]] virtual std::string ContainerName(int index) const = 0;
  virtual ListRect& AddContainerRect(engine::GameObject& object) = 0;

 private:
  void CreateContainer(int index);
  void ApplySize(ItemContainer& container, int index);
  // Places new or resized containers now, so the next pass sees them where
  // the layout puts them rather than piled up at the content's origin.
  void LayOutContainersNow();

  ListBox box_;
  std::vector<std::unique_ptr<ItemView>> viewList;
  std::optional<std::vector<std::unique_ptr<ItemContainer>>> mChildren;
  AdapterPtr mAdapter;
  RealTimeDelta realTime_;
};
