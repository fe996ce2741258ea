#include "ui/lists/VirtualListView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/LayoutElement.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using VisibleRangeRules::Range;
using VisibleRangeRules::Span;

namespace {

// Every container's own pivot: its rect's centre, as a new child has it.
constexpr Vector2 kContainerPivot{0.5f, 0.5f};

// Float rounding between the list's world box and the content's space.
float Slack(float low, float high) { return 1.0f + 1e-4f * std::max(std::fabs(low), std::fabs(high)); }

// The anchored position a layout group gives a child whose top-left corner
// it puts at place.position (from the group's left and top edges), the child
// anchored to the group's top left.
Vector2 AnchoredOf(const ItemLayout::ItemPlace& place) {
  return {place.position.x + place.size.x * kContainerPivot.x,
          -place.position.y - place.size.y * (1 - kContainerPivot.y)};
}

}  // namespace

void VirtualListView::ItemContainer::Destroy() {
  if (GameObject* object = go.Get()) {
    // Out of the content now; gone at the end of the frame.
    object->SetActive(false);
    engine::Destroy(*object);
  }
  widget.Reset();
  view = nullptr;
  go.Reset();
  trans.Reset();
}

VirtualListView::ItemContainer* VirtualListView::ContainerAt(int index) const {
  const auto found = std::lower_bound(held_.begin(), held_.end(), index,
                                      [](const ItemContainer* held, int wanted) { return held->index < wanted; });
  return found != held_.end() && (*found)->index == index ? *found : nullptr;
}

std::optional<ItemLayout::ItemPlace> VirtualListView::PlaceOf(int index) const {
  if (index < 0 || index >= static_cast<int>(places_.size())) return std::nullopt;
  return places_[static_cast<size_t>(index)];
}

void VirtualListView::SetAdapter(AdapterPtr adapter) {
  if (mAdapter) DropContainers(!adapter);
  viewList.clear();
  mAdapter = std::move(adapter);
  slots_ = mAdapter ? std::max(0, mAdapter->GetCount()) : 0;
  LayOut(slots_);
  if (mAdapter) UpdateScrollbarLayout();
}

void VirtualListView::DropContainers(bool release) {
  auto destroy = [this](ItemContainer& container) {
    if (GameObject* object = container.go.Get()) mAdapter->OnDestroy(*object);
    container.Destroy();
  };
  int released = 0;
  for (ItemContainer* container : held_) {
    // Views are handed back only when the list empties; a new adapter
    // starts over with views of its own.
    if (release && container->widget && container->widget->isVisible()) mAdapter->OnRelease(released++, container->view);
    destroy(*container);
  }
  for (ItemContainer* container : pooled_) destroy(*container);
  held_.clear();
  pooled_.clear();
  made_.clear();
}

void VirtualListView::RefreshView(AdapterPtr adapter) {
  if (!adapter) {
    engine::Log::Error("ScrollListView.RefreshView on " + GetGameObject().Name() + ": no adapter given; ignored");
    return;
  }
  mAdapter = std::move(adapter);
  const int count = std::max(0, mAdapter->GetCount());
  slots_ = std::max(slots_, count);
  LayOut(count);
  // Copied: a view the adapter fills may not change the list, but the
  // containers are walked in item order whatever happens.
  const std::vector<ItemContainer*> held = held_;
  for (ItemContainer* container : held) {
    GameObject* object = container->go.Get();
    if (!object) continue;
    if (container->index < count) {
      object->SetActive(true);
      if (container->view) mAdapter->GetView(container->index, FindItemView(*container));
    } else {
      // Hidden, keeping its view and flag for when the count grows again.
      object->SetActive(false);
    }
  }
}

void VirtualListView::BindAdapter(AdapterPtr adapter) {
  if (adapter && slots_ > 0) {
    RefreshView(std::move(adapter));
  } else {
    SetAdapter(std::move(adapter));
  }
}

void VirtualListView::LayOut(int count) {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  if (!layoutTaken_) {
    layout_ = ItemLayout::ReadContentLayout(content->GetGameObject(), true);
    layoutTaken_ = true;
  }
  sizes_.clear();
  sizes_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) sizes_.push_back(mAdapter->GetSize(i));
  Place();
}

void VirtualListView::Place() {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  ItemLayout::Placement placement = ItemLayout::PlaceItems(layout_, sizes_, content->GetRect().size());
  for (int axis = 0; axis < 2; ++axis) {
    if (layout_.fit[static_cast<size_t>(axis)] == 0) continue;
    content->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       axis == 0 ? placement.contentSize.x : placement.contentSize.y);
  }
  laidFor_ = content->GetRect().size();
  places_ = std::move(placement.items);

  // The runs of the items' rects (as their containers' URects will be) on
  // both axes; the binary search goes along the one they run on farther.
  std::vector<Span> spans[2];
  for (size_t i = 0; i < places_.size(); ++i) {
    const Vector2 anchored = AnchoredOf(places_[i]);
    const Vector2 centre{anchored.x, -anchored.y};
    const float halfW = static_cast<float>(ClampItemSize(TruncateItemSize(sizes_[i].x))) / 2;
    const float halfH = static_cast<float>(ClampItemSize(TruncateItemSize(sizes_[i].y))) / 2;
    spans[0].push_back({centre.x - halfW, centre.x + halfW});
    spans[1].push_back({centre.y - halfH, centre.y + halfH});
  }
  const VisibleRangeRules::Order orders[2] = {VisibleRangeRules::OrderOf(spans[0]), VisibleRangeRules::OrderOf(spans[1])};
  auto reach = [&](int axis) {
    const auto& s = spans[axis];
    return s.empty() ? 0.0f : std::fabs(s.back().max - s.front().min);
  };
  runs_ = {};
  for (int axis : {1, 0}) {
    if (orders[axis] == VisibleRangeRules::Order::Unordered) continue;
    if (!runs_.usable || reach(axis) > reach(runs_.axis)) {
      runs_.usable = true;
      runs_.axis = axis;
    }
  }
  if (runs_.usable) {
    runs_.order = orders[runs_.axis];
    runs_.spans = std::move(spans[runs_.axis]);
  }

  if (places_.size() >= 2) {
    // Pages run left to right, or top to bottom on a view that only scrolls vertically.
    const Vector2 first = AnchoredOf(places_[0]);
    const Vector2 second = AnchoredOf(places_[1]);
    pageSpacing_ = !m_Horizontal && m_Vertical ? first.y - second.y : second.x - first.x;
  }
  for (ItemContainer* container : held_) {
    if (container->index < static_cast<int>(places_.size())) PlaceContainer(*container);
  }
}

void VirtualListView::ApplySize(ItemContainer& container) {
  const Vector2 size = sizes_[static_cast<size_t>(container.index)];
  if (ListRect* widget = container.widget.Get()) {
    widget->SetWidth(TruncateItemSize(size.x));
    widget->SetHeight(TruncateItemSize(size.y));
  }
  if (auto* element = container.go ? container.go->GetComponent<engine::ui::LayoutElement>() : nullptr) {
    element->SetPreferredHeight(size.y);
    element->SetPreferredWidth(size.x);
  }
}

void VirtualListView::PlaceContainer(ItemContainer& container) {
  ApplySize(container);
  RectTransform* rect = container.go ? container.go->GetRectTransform() : nullptr;
  if (!rect) return;
  const ItemLayout::ItemPlace& place = places_[static_cast<size_t>(container.index)];
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot(kContainerPivot);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(AnchoredOf(place));
}

VirtualListView::ItemContainer& VirtualListView::TakeContainer(int index) {
  ItemContainer* container = nullptr;
  if (!pooled_.empty()) {
    container = pooled_.back();
    pooled_.pop_back();
    if (GameObject* object = container->go.Get()) object->SetActive(true);
  } else {
    made_.push_back(std::make_unique<ItemContainer>());
    container = made_.back().get();
    GameObject& object = GameObject::Create(ContainerName(index), m_Content.Get());
    RectTransform& rect = object.AddComponent<RectTransform>();
    object.AddComponent<engine::ui::LayoutElement>();
    object.SetLayer(mAdapter->GetLayer());
    container->go = &object;
    container->trans = &rect;
    ListRect& widget = AddContainerRect(object);
    widget.SetPanel(this);
    container->widget = &widget;
  }
  container->index = index;
  if (GameObject* object = container->go.Get()) object->SetName(ContainerName(index));
  PlaceContainer(*container);
  held_.insert(std::lower_bound(held_.begin(), held_.end(), index,
                                [](const ItemContainer* held, int wanted) { return held->index < wanted; }),
               container);
  return *container;
}

void VirtualListView::FreeContainer(ItemContainer& container) {
  held_.erase(std::remove(held_.begin(), held_.end(), &container), held_.end());
  container.index = -1;
  container.visible = false;
  // Out of drawing and of every per-frame walk until an item takes it.
  if (GameObject* object = container.go.Get()) object->SetActive(false);
  pooled_.push_back(&container);
}

void VirtualListView::Update() {
  if (!mAdapter || !m_Content) return;
  // The adapter's count may not exceed the items laid out: the pass
  // addresses their places by index.
  const int count = std::min(mAdapter->GetCount(), static_cast<int>(places_.size()));
  if (m_Content->GetRect().size() != laidFor_) Place();
  const RectTransform* rect = GetRectTransform();
  const engine::Rect own = rect ? rect->GetRect() : engine::Rect{};
  box_ = ListBoxInWorld(GetTransform(), own.width, own.height);

  // The rule's outcome differs from what is held only where the arithmetic
  // says an item may be inside, or where one was inside before.
  std::vector<int> visits;
  const std::optional<Range> inside = Candidates(count);
  if (!inside) {
    visits.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) visits.push_back(i);
  } else {
    visits.reserve(held_.size() + static_cast<size_t>(inside->last - inside->first));
    int candidate = inside->first;
    for (const ItemContainer* held : held_) {
      const int index = held->index;
      if (index >= count) break;
      for (; candidate < inside->last && candidate < index; ++candidate) visits.push_back(candidate);
      if (candidate == index) ++candidate;
      visits.push_back(index);
    }
    for (; candidate < inside->last; ++candidate) visits.push_back(candidate);
  }
  if (m_Velocity.x > 0 || m_Velocity.y > 0) std::reverse(visits.begin(), visits.end());
  for (int index : visits) VisitItem(index);
}

void VirtualListView::VisitItem(int index) {
  ItemContainer* container = ContainerAt(index);
  const bool visible = ItemInside(index);
  if (visible == (container && container->visible)) return;
  if (visible) {
    if (!container) container = &TakeContainer(index);
    container->visible = true;
    ItemView& shown = mAdapter->GetView(index, FindItemView(*container));
    if (GameObject* view = shown.View.Get()) {
      view->SetName("quill" + std::to_string(index));
      if (container->trans) view->GetTransform().SetParent(container->trans.Get(), false);
    }
    return;
  }
  mAdapter->OnRelease(index, container->view);
  RecycleItemView(*container);
  FreeContainer(*container);
}

bool VirtualListView::ItemInside(int index) const {
  const RectTransform* content = m_Content.Get();
  if (!content) return false;
  const engine::Rect area = content->GetRect();
  const Vector2 anchored = AnchoredOf(places_[static_cast<size_t>(index)]);
  // Where the container's origin is, anchored to the content's top left.
  const Vector3 origin{area.x + anchored.x, area.y + area.height + anchored.y, 0};
  const Vector2 size = sizes_[static_cast<size_t>(index)];
  std::array<Vector3, 4> corners =
      ListRectLocalCorners(PivotOffsetOf(ListRectPivot::Center), ClampItemSize(TruncateItemSize(size.x)),
                           ClampItemSize(TruncateItemSize(size.y)));
  for (Vector3& corner : corners) corner = content->TransformPoint(origin + corner);
  return CornersOverlapBox(box_, corners);
}

std::optional<Range> VirtualListView::Candidates(int count) const {
  const RectTransform* content = m_Content.Get();
  if (count <= 0 || !content || !runs_.usable) return std::nullopt;
  // The box maps onto the content's axes only when nothing on the way turns
  // or mirrors it.
  const engine::Quaternion turn = content->Rotation();
  const Vector3 scale = content->LossyScale();
  if (turn.x != 0 || turn.y != 0 || turn.z != 0 || !(scale.x > 0) || !(scale.y > 0)) return std::nullopt;
  const engine::Rect area = content->GetRect();
  // Into the content's top-left space: x from its left edge, y down from its top.
  auto along = [&](Vector3 world) {
    const Vector3 local = content->InverseTransformPoint(world);
    return runs_.axis == 0 ? local.x - area.x : -(local.y - (area.y + area.height));
  };
  const float a = along({box_.mMin.x, box_.mMin.y, 0});
  const float b = along({box_.mMax.x, box_.mMax.y, 0});
  const float low = std::min(a, b);
  const float high = std::max(a, b);
  const float widen = Slack(low, high);
  Range range = VisibleRangeRules::Overlapping(runs_.spans, runs_.order, low - widen, high + widen);
  range.last = std::min(range.last, count);
  range.first = std::min(range.first, range.last);
  return range;
}

VirtualListView::ItemView& VirtualListView::FindItemView(ItemContainer& container) {
  if (container.view) return *container.view;
  auto bind = [&](ItemView& view) -> ItemView& {
    view.Container = &container;
    container.view = &view;
    return view;
  };
  GameObject* object = container.go.Get();
  engine::Transform* firstChild = object ? object->GetTransform().GetChild(0) : nullptr;
  if (firstChild) {
    // The container gets back the object it showed last.
    for (auto& view : viewList) {
      if (view->View.Get() == &firstChild->GetGameObject()) return bind(*view);
    }
  } else {
    for (auto& view : viewList) {
      if (view->View && !view->Container) return bind(*view);
    }
  }
  viewList.push_back(std::make_unique<ItemView>());
  return bind(*viewList.back());
}

void VirtualListView::RecycleItemView(ItemContainer& container) {
  if (container.view) container.view->Container = nullptr;
  container.view = nullptr;
}

bool VirtualListView::IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  const RectTransform* rect = GetRectTransform();
  const engine::Rect own = rect ? rect->GetRect() : engine::Rect{};
  box_ = ListBoxInWorld(GetTransform(), own.width, own.height);
  return CornersOverlapBox(box_, {a, b, c, d});
}

float VirtualListView::UpdateRealTimeDelta() { return realTime_.Step(engine::Time::RealtimeSinceStartup()); }
