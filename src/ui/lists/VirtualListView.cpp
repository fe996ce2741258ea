#include "ui/lists/VirtualListView.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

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
  for (int step = 0; step < count; ++step) {
    const int index = backwards ? count - 1 - step : step;
    ItemContainer& container = *(*mChildren)[static_cast<size_t>(index)];
    ListRect* widget = container.widget.Get();
    if (!widget) continue;
    const bool visible = widget->isVisible();
    if (visible == container.visible) continue;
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
