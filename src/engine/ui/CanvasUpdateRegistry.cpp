#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

bool IsLive(const Component& component) {
  if (!component.GetGameObject().ActiveInHierarchy()) return false;
  if (!component.IsKind(kind::kBehaviour)) return true;
  return static_cast<const Behaviour&>(component).Enabled();
}

template <typename Interface>
std::vector<Interface*> LiveComponents(const GameObject& object) {
  std::vector<Interface*> found;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (auto* typed = component.As<Interface>(); typed && IsLive(component)) found.push_back(typed);
  }
  return found;
}

RectTransform* RectChild(const Transform& parent, int index) {
  Transform* child = parent.GetChild(index);
  return child ? child->GetGameObject().GetRectTransform() : nullptr;
}

void CalculateInputs(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->GetGameObject().ActiveInHierarchy()) return;
  const auto elements = LiveComponents<ILayoutElement>(rect->GetGameObject());
  if (elements.empty() && LiveComponents<ILayoutGroup>(rect->GetGameObject()).empty()) return;
  // Children first: a parent's sizes are made of its children's.
  for (int i = 0; i < rect->ChildCount(); ++i) CalculateInputs(RectChild(*rect, i), horizontal);
  for (ILayoutElement* element : elements) {
    if (horizontal) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

void ControlLayout(RectTransform* rect, bool horizontal) {
  if (!rect || !rect->GetGameObject().ActiveInHierarchy()) return;
  const auto controllers = LiveComponents<ILayoutController>(rect->GetGameObject());
  if (controllers.empty()) return;
  auto run = [&](ILayoutController* controller) {
    if (horizontal) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  };
  // A rect sizes itself before it places its children.
  for (ILayoutController* controller : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(controller)) run(controller);
  }
  for (ILayoutController* controller : controllers) {
    if (!dynamic_cast<ILayoutSelfController*>(controller)) run(controller);
  }
  for (int i = 0; i < rect->ChildCount(); ++i) ControlLayout(RectChild(*rect, i), horizontal);
}

int Depth(const Transform* transform) {
  int depth = 0;
  for (const Transform* node = transform; node && node->Parent(); node = node->Parent()) ++depth;
  return depth;
}

// The queued rebuild of one layout root.
class LayoutRootRebuild final : public ICanvasElement {
 public:
  explicit LayoutRootRebuild(RectTransform& rect) : rect_(&rect) {}
  void Rebuild(CanvasUpdate stage) override {
    if (stage != CanvasUpdate::Layout) return;
    if (RectTransform* rect = rect_.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
  [[nodiscard]] Transform* ElementTransform() const override { return rect_.Get(); }
  [[nodiscard]] bool IsDestroyed() const override { return !rect_; }
  [[nodiscard]] bool For(const RectTransform& rect) const { return rect_.Get() == &rect; }

 private:
  Handle<RectTransform> rect_;
};

}  // namespace

CanvasUpdateRegistry* CanvasUpdateRegistry::Current() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Current().Loop().Find<CanvasUpdateRegistry>();
}

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement& element) {
  CanvasUpdateRegistry* registry = Current();
  if (!registry) return false;
  if (std::find(registry->queue_.begin(), registry->queue_.end(), &element) != registry->queue_.end()) return true;
  registry->queue_.push_back(&element);
  return true;
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(ICanvasElement& element) {
  if (CanvasUpdateRegistry* registry = Current()) std::erase(registry->queue_, &element);
}

void CanvasUpdateRegistry::ForceUpdateCanvases() {
  if (CanvasUpdateRegistry* registry = Current(); registry && !registry->rebuilding_) registry->Tick();
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
  CanvasUpdateRegistry* registry = Current();
  return registry && registry->rebuilding_;
}

ICanvasElement& CanvasUpdateRegistry::RebuildElementFor(RectTransform& rect) {
  for (const auto& element : rebuilders_) {
    if (static_cast<LayoutRootRebuild&>(*element).For(rect)) return *element;
  }
  rebuilders_.push_back(std::make_unique<LayoutRootRebuild>(rect));
  return *rebuilders_.back();
}

void CanvasUpdateRegistry::Tick() {
  Canvas::UpdateRootCanvases();
  MarkAllLayoutRoots();
  PerformUpdate();
}

void CanvasUpdateRegistry::MarkAllLayoutRoots() {
  // Rects do not report their changes, so every layout is refreshed once a
  // frame, as the engine would after any change.
  for (RectTransform* rect : FindObjectsOfType<RectTransform>()) {
    if (LiveComponents<ILayoutController>(rect->GetGameObject()).empty()) continue;
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

void CanvasUpdateRegistry::PerformUpdate() {
  std::vector<ICanvasElement*> running;
  running.swap(queue_);
  std::erase_if(running, [](ICanvasElement* element) { return element->IsDestroyed(); });
  std::stable_sort(running.begin(), running.end(), [](ICanvasElement* a, ICanvasElement* b) {
    return Depth(a->ElementTransform()) < Depth(b->ElementTransform());
  });
  rebuilding_ = true;
  // An element may be destroyed by what an earlier one does; the queue only
  // keeps elements that unregister when they go.
  for (CanvasUpdate stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
    for (ICanvasElement* element : running) {
      if (!element->IsDestroyed()) element->Rebuild(stage);
    }
  }
  for (ICanvasElement* element : running) {
    if (!element->IsDestroyed()) element->LayoutComplete();
  }
  rebuilding_ = false;
  std::erase_if(rebuilders_, [this](const std::unique_ptr<ICanvasElement>& element) {
    if (!element->IsDestroyed()) return false;
    std::erase(queue_, element.get());
    return true;
  });
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
  RectTransform* root = &rect;
  for (Transform* parent = rect.Parent(); parent; parent = parent->Parent()) {
    RectTransform* parentRect = parent->GetGameObject().GetRectTransform();
    if (!parentRect || LiveComponents<ILayoutGroup>(parent->GetGameObject()).empty()) break;
    root = parentRect;
  }
  return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!registry) return;
  RectTransform& root = LayoutRoot(rect);
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(registry->RebuildElementFor(root));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  CalculateInputs(&rect, true);
  ControlLayout(&rect, true);
  CalculateInputs(&rect, false);
  ControlLayout(&rect, false);
}

}  // namespace engine::ui
