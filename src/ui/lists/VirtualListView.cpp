#include "ui/lists/VirtualListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using VisibleRangeRules::Range;
using VisibleRangeRules::Span;

namespace {

// Containers under a mask stay drawn while within half the mask's size of it:
// what a row shows may reach past its container.
constexpr float kDrawnMarginOfMask = 0.5f;

// Float rounding between the list's world box and the content's space.
float Slack(float low, float high) { return 1.0f + 1e-4f * std::max(std::fabs(low), std::fabs(high)); }

float AxisOf(Vector3 point, int axis) { return axis == 0 ? point.x : point.y; }

}  // namespace

void VirtualListView::ItemContainer::Destroy() {
  if (GameObject* object = go.Get()) {
    // Out of the content's layout now; gone at the end of the frame.
    object->SetActive(false);
    engine::Destroy(*object);
  }
  widget.Reset();
  view = nullptr;
  go.Reset();
  trans.Reset();
}

VirtualListView::ItemContainer* VirtualListView::ContainerAt(size_t index) const {
  if (!mChildren || index >= mChildren->size()) return nullptr;
  return (*mChildren)[index].get();
}

void VirtualListView::SetAdapter(AdapterPtr adapter) {
  if (mAdapter && mChildren) {
    int released = 0;
    for (auto& container : *mChildren) {
      // Views are handed back only when the list empties; a new adapter
      // starts over with views of its own.
      if (!adapter && container->widget && container->widget->isVisible()) {
        mAdapter->OnRelease(released++, container->view);
      }
      if (GameObject* object = container->go.Get()) mAdapter->OnDestroy(*object);
      container->Destroy();
    }
  }
  if (mAdapter) {
    mChildren.reset();
    viewList.clear();
  }
  shown_.clear();
  shownStale_ = false;
  drawn_.reset();
  geometry_.dirty = true;
  mAdapter = std::move(adapter);
  if (!mAdapter) return;
  const int count = std::max(0, mAdapter->GetCount());
  mChildren.emplace();
  mChildren->reserve(static_cast<size_t>(count));
  viewList.clear();
  for (int i = 0; i < count; ++i) CreateContainer(i);
  UpdateScrollbarLayout();
  LayOutContainersNow();
}

void VirtualListView::RefreshView(AdapterPtr adapter) {
  if (!adapter) {
    engine::Log::Error("ScrollListView.RefreshView on " + GetGameObject().Name() + ": no adapter given; ignored");
    return;
  }
  mAdapter = std::move(adapter);
  if (!mChildren) mChildren.emplace();
  // The flags stay as they are; which of them are set is read again, and
  // every container is drawn until the next cull.
  shownStale_ = true;
  CullOutside(std::nullopt);
  geometry_.dirty = true;
  while (static_cast<int>(mChildren->size()) < mAdapter->GetCount()) {
    CreateContainer(static_cast<int>(mChildren->size()));
  }
  const int count = mAdapter->GetCount();
  for (size_t i = 0; i < mChildren->size(); ++i) {
    ItemContainer& container = *(*mChildren)[i];
    GameObject* object = container.go.Get();
    if (!object) continue;
    const int index = static_cast<int>(i);
    if (index < count) {
      object->SetActive(true);
      ApplySize(container, index);
      if (container.view) mAdapter->GetView(index, FindItemView(container));
    } else {
      // Hidden, keeping its view and flag for when the count grows again.
      object->SetActive(false);
    }
  }
  LayOutContainersNow();
}

void VirtualListView::CreateContainer(int index) {
  auto container = std::make_unique<ItemContainer>();
  GameObject& object = GameObject::Create(ContainerName(index), m_Content.Get());
  RectTransform& rect = object.AddComponent<RectTransform>();
  if (!object.GetComponent<engine::ui::LayoutElement>()) object.AddComponent<engine::ui::LayoutElement>();
  object.SetLayer(mAdapter->GetLayer());
  container->go = &object;
  container->trans = &rect;
  ListRect& widget = AddContainerRect(object);
  container->widget = &widget;
  ApplySize(*container, index);
  widget.SetPanel(this);
  mChildren->push_back(std::move(container));
}

void VirtualListView::ApplySize(ItemContainer& container, int index) {
  const Vector2 size = mAdapter->GetSize(index);
  if (ListRect* widget = container.widget.Get()) {
    widget->SetWidth(TruncateItemSize(size.x));
    widget->SetHeight(TruncateItemSize(size.y));
  }
  GameObject* object = container.go.Get();
  if (!object) return;
  if (RectTransform* rect = object->GetRectTransform()) {
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  }
  if (auto* element = object->GetComponent<engine::ui::LayoutElement>()) {
    element->SetPreferredHeight(size.y);
    element->SetPreferredWidth(size.x);
  }
}

void VirtualListView::LayOutContainersNow() {
  if (RectTransform* content = m_Content.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void VirtualListView::Update() {
  if (!mAdapter || !mChildren) return;
  // The adapter's count may not exceed the containers: the pass addresses
  // them by item index.
  const int count = std::min(mAdapter->GetCount(), static_cast<int>(mChildren->size()));
  const bool backwards = m_Velocity.x > 0 || m_Velocity.y > 0;
  const RectTransform* rect = GetRectTransform();
  const engine::Rect own = rect ? rect->GetRect() : engine::Rect{};
  const std::optional<Range> inside = RangeIn(ListBoxInWorld(GetTransform(), own.width, own.height), 0, count);
  if (!inside) {
    for (int step = 0; step < count; ++step) VisitContainer(backwards ? count - 1 - step : step);
    shownStale_ = true;
    return;
  }
  if (shownStale_) {
    shown_.clear();
    for (size_t i = 0; i < mChildren->size(); ++i) {
      if ((*mChildren)[i]->visible) shown_.push_back(static_cast<int>(i));
    }
    shownStale_ = false;
  }
  // The rule's outcome differs from the flags only where the arithmetic says
  // a container may be inside, or where one was inside before.
  std::vector<int> visits;
  visits.reserve(shown_.size() + static_cast<size_t>(inside->last - inside->first));
  std::vector<int> kept;
  auto candidate = inside->first;
  for (int index : shown_) {
    if (index >= count) {
      kept.push_back(index);
      continue;
    }
    for (; candidate < inside->last && candidate < index; ++candidate) visits.push_back(candidate);
    if (candidate == index) ++candidate;
    visits.push_back(index);
  }
  for (; candidate < inside->last; ++candidate) visits.push_back(candidate);
  if (backwards) std::reverse(visits.begin(), visits.end());
  for (int index : visits) VisitContainer(index);
  for (int index : visits) {
    if ((*mChildren)[static_cast<size_t>(index)]->visible) kept.push_back(index);
  }
  std::sort(kept.begin(), kept.end());
  shown_ = std::move(kept);
}

void VirtualListView::VisitContainer(int index) {
  ItemContainer& container = *(*mChildren)[static_cast<size_t>(index)];
  ListRect* widget = container.widget.Get();
  if (!widget) return;
  const bool visible = widget->isVisible();
  if (visible == container.visible) return;
  container.visible = visible;
  if (visible) {
    ItemView& shown = mAdapter->GetView(index, FindItemView(container));
    if (GameObject* view = shown.View.Get()) {
      view->SetName("quill" + std::to_string(index));
      if (container.trans) view->GetTransform().SetParent(container.trans.Get(), false);
    }
  } else {
    mAdapter->OnRelease(index, container.view);
    RecycleItemView(container);
  }
}

bool VirtualListView::RefreshGeometry(int count) {
  Geometry& g = geometry_;
  RectTransform* content = m_Content.Get();
  if (!content) return false;
  const uint64_t version = content->GetGameObject().ChildGeometryVersion();
  const engine::Rect contentRect = content->GetRect();
  if (!g.dirty && g.content.Get() == content && g.version == version && g.count == count &&
      g.contentRect == contentRect) {
    return g.usable;
  }
  g.dirty = false;
  g.content = content;
  g.contentRect = contentRect;
  g.version = version;
  g.count = count;
  g.usable = false;
  std::vector<Span> spans[2];
  for (int i = 0; i < count; ++i) {
    const ItemContainer& container = *(*mChildren)[static_cast<size_t>(i)];
    const engine::Transform* trans = container.trans.Get();
    const ListRect* widget = container.widget.Get();
    // A container moved elsewhere, or gone, is out of the arithmetic's reach.
    if (!trans || !widget || trans->Parent() != content) return false;
    Span x{INFINITY, -INFINITY};
    Span y{INFINITY, -INFINITY};
    for (const Vector3& corner : ListRectLocalCorners(widget->pivotOffset(), widget->width(), widget->height())) {
      const Vector3 point = trans->TransformPointToParent(corner);
      x = {std::min(x.min, point.x), std::max(x.max, point.x)};
      y = {std::min(y.min, point.y), std::max(y.max, point.y)};
    }
    spans[0].push_back(x);
    spans[1].push_back(y);
  }
  const VisibleRangeRules::Order orders[2] = {VisibleRangeRules::OrderOf(spans[0]), VisibleRangeRules::OrderOf(spans[1])};
  auto reach = [&](int axis) {
    const auto& s = spans[axis];
    return s.empty() ? 0.0f : std::fabs(s.back().max - s.front().min);
  };
  int axis = -1;
  for (int candidate : {1, 0}) {
    if (orders[candidate] == VisibleRangeRules::Order::Unordered) continue;
    if (axis < 0 || reach(candidate) > reach(axis)) axis = candidate;
  }
  if (axis < 0) return false;
  g.axis = axis;
  g.order = orders[axis];
  g.spans = std::move(spans[axis]);
  g.usable = true;
  return true;
}

std::optional<Range> VirtualListView::RangeIn(const ListBox& box, float margin, int count) {
  if (count <= 0 || !RefreshGeometry(count)) return std::nullopt;
  const RectTransform* content = geometry_.content.Get();
  // The box maps onto the content's axes only when nothing on the way turns
  // or mirrors it.
  const engine::Quaternion turn = content->Rotation();
  const Vector3 scale = content->LossyScale();
  if (turn.x != 0 || turn.y != 0 || turn.z != 0 || !(scale.x > 0) || !(scale.y > 0)) return std::nullopt;
  const int axis = geometry_.axis;
  const float a = AxisOf(content->InverseTransformPoint({box.mMin.x, box.mMin.y, 0}), axis);
  const float b = AxisOf(content->InverseTransformPoint({box.mMax.x, box.mMax.y, 0}), axis);
  const float low = std::min(a, b);
  const float high = std::max(a, b);
  const float widen = margin + Slack(low, high);
  return VisibleRangeRules::Overlapping(geometry_.spans, geometry_.order, low - widen, high + widen);
}

std::optional<ListBox> VirtualListView::MaskBox() const {
  const RectTransform* content = m_Content.Get();
  if (!content) return std::nullopt;
  for (engine::Transform* node = content->Parent(); node; node = node->Parent()) {
    const GameObject& object = node->GetGameObject();
    const auto* rectMask = object.GetComponent<engine::ui::RectMask2D>();
    const auto* mask = object.GetComponent<engine::ui::Mask>();
    const RectTransform* rect = object.GetRectTransform();
    if (rect && ((rectMask && rectMask->Enabled()) || (mask && mask->Enabled()))) {
      ListBox box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
      for (const Vector3& corner : rect->GetWorldCorners()) {
        box.mMin = {std::min(box.mMin.x, corner.x), std::min(box.mMin.y, corner.y)};
        box.mMax = {std::max(box.mMax.x, corner.x), std::max(box.mMax.y, corner.y)};
      }
      return box;
    }
    if (&object == &GetGameObject()) break;
  }
  return std::nullopt;
}

void VirtualListView::UpdateCulling() {
  if (!mAdapter || !mChildren) return;
  const int count = std::min(mAdapter->GetCount(), static_cast<int>(mChildren->size()));
  const std::optional<ListBox> mask = MaskBox();
  if (!mask || !RefreshGeometry(count)) {
    CullOutside(std::nullopt);
    return;
  }
  const float extent = geometry_.axis == 0 ? mask->mMax.x - mask->mMin.x : mask->mMax.y - mask->mMin.y;
  const RectTransform* content = m_Content.Get();
  const Vector3 scale = content ? content->LossyScale() : Vector3{1, 1, 1};
  const float perUnit = geometry_.axis == 0 ? scale.x : scale.y;
  const float margin = perUnit > 0 ? kDrawnMarginOfMask * extent / perUnit : 0;
  CullOutside(RangeIn(*mask, margin, count));
}

void VirtualListView::CullOutside(std::optional<Range> drawn) {
  if (!mChildren) return;
  const int size = static_cast<int>(mChildren->size());
  auto cull = [&](int index, bool culled) {
    if (GameObject* object = (*mChildren)[static_cast<size_t>(index)]->go.Get()) object->SetDrawCulled(culled);
  };
  if (!drawn) {
    if (drawn_) {
      for (int i = 0; i < size; ++i) {
        if (!drawn_->Contains(i)) cull(i, false);
      }
    }
    drawn_.reset();
    return;
  }
  if (!drawn_) {
    for (int i = 0; i < size; ++i) {
      if (!drawn->Contains(i)) cull(i, true);
    }
  } else {
    for (int i = drawn_->first; i < drawn_->last && i < size; ++i) {
      if (!drawn->Contains(i)) cull(i, true);
    }
    for (int i = drawn->first; i < drawn->last && i < size; ++i) {
      if (!drawn_->Contains(i)) cull(i, false);
    }
  }
  drawn_ = drawn;
}

void VirtualListView::OnEnable() {
  ScrollViewCore::OnEnable();
  engine::ui::CanvasRenderSystem::AddCuller(*this, *this);
}

void VirtualListView::OnDisable() {
  engine::ui::CanvasRenderSystem::RemoveCuller(*this);
  CullOutside(std::nullopt);
  ScrollViewCore::OnDisable();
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
