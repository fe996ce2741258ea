/*
 * Queues layout rebuilds and works them off on each Tick. As the engine's observer the registry
 * hears of changed rects, children, activity and parents, and LayoutRebuilder climbs from the
 * changed rect to its layout root and queues the one element kept for that root. Tick fits the
 * root canvases first, so that layout sees their new size, and PerformUpdate then runs the queue
 * in rounds, shallow roots before deep ones. A root's rebuild measures its subtree from the leaves
 * up and places it from the top down, first for widths and then for heights.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// A root queued again after its rebuild waits for the next frame; rounds of
// roots queued by other roots' rebuilds stop after this many.
constexpr int kMaxRounds = 8;

bool IsLive(const Component& component) {
  if (!component.GetGameObject().ActiveInHierarchy()) return false;
  // A component that is not a Behaviour has no enabled flag, so an active object is enough.
  if (!component.IsKind(kind::kBehaviour)) return true;
  return static_cast<const Behaviour&>(component).Enabled();
}

// Whether the object has a live component of one of the kinds.
bool HasLive(const GameObject& object, uint32_t kinds) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (component.IsKind(kinds) && IsLive(component)) return true;
  }
  return false;
}

RectTransform* RectChild(const Transform& parent, int index) {
  Transform* child = parent.GetChild(index);
  // A child without a rect gives null, which the layout walks below accept and skip with all that
  // lies under it.
  return child ? child->GetGameObject().GetRectTransform() : nullptr;
}

void CalculateInputs(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  const GameObject& object = rect->GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  // The walk ends at an object with neither a live element nor a live group, so nothing deeper is
  // measured through it.
  if (!HasLive(object, kind::kLayoutElementInterface | kind::kLayoutGroupInterface)) return;
  // Children first: a parent's sizes are made of its children's.
  for (int i = 0; i < rect->ChildCount(); ++i) CalculateInputs(RectChild(*rect, i), horizontal);
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    ILayoutElement* element = component.As<ILayoutElement>();
    if (!element || !IsLive(component)) continue;
    if (horizontal) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

void ControlLayout(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  const GameObject& object = rect->GetGameObject();
  if (!object.ActiveInHierarchy() || !HasLive(object, kind::kLayoutControllerInterface)) return;
  // A rect sizes itself before it places its children.
  for (bool selfControllers : {true, false}) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.ComponentAt(i);
      ILayoutController* controller = component.As<ILayoutController>();
      // The first pass takes only self controllers and the second only the others, so each live
      // controller runs once.
      if (!controller || component.IsKind(kind::kSelfControllerInterface) != selfControllers || !IsLive(component)) {
        continue;
      }
      if (horizontal) {
        controller->SetLayoutHorizontal();
      } else {
        controller->SetLayoutVertical();
      }
    }
  }
  // Runs top down, the reverse of CalculateInputs: a child can only divide up its own space once
  // its parent has set its size.
  for (int i = 0; i < rect->ChildCount(); ++i) ControlLayout(RectChild(*rect, i), horizontal);
}

int Depth(const Transform* transform) {
  int depth = 0;
  // Counts the steps to the root: a root or null gives 0, a grandchild 2.
  for (const Transform* node = transform; node && node->Parent(); node = node->Parent()) ++depth;
  return depth;
}

bool Stretches(const RectTransform& rect) {
  // Anchors that differ on either axis tie the rect's size to its parent's.
  return rect.AnchorMin().x != rect.AnchorMax().x || rect.AnchorMin().y != rect.AnchorMax().y;
}

// The queued rebuild of one layout root.
class LayoutRootRebuild final : public ICanvasElement {
 public:
  explicit LayoutRootRebuild(RectTransform& rect) : rect_(&rect) {}
  void Rebuild(CanvasUpdate stage) override {
    // The registry calls every stage; the whole rebuild belongs to this one, so it runs once per
    // round.
    if (stage != CanvasUpdate::Layout) return;
    if (RectTransform* rect = rect_.Get()) {
      ++rebuilds_;
      LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
  }
  [[nodiscard]] Transform* ElementTransform() const override { return rect_.Get(); }
  [[nodiscard]] bool IsDestroyed() const override { return !rect_; }
  [[nodiscard]] int Rebuilds() const { return rebuilds_; }

 private:
  // A handle, because the element can outlive its rect; IsDestroyed is read from it.
  Handle<RectTransform> rect_;
  int rebuilds_ = 0;
};

}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry() {
  if (!Engine::Exists()) return;
  Engine::Current().SetObserver(this);
  installed_ = this;
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
  if (installed_ == this) installed_ = nullptr;
  // Clears the observer only if it is still this one, so a registry installed later is left in
  // place.
  if (Engine::Exists() && Engine::Current().Observer() == this) Engine::Current().SetObserver(nullptr);
}

CanvasUpdateRegistry* CanvasUpdateRegistry::Current() {
  // Asked for on every rect change: the installed one, as one engine exists
  // at a time and its registry lives as long as its frame loop.
  return Engine::Exists() ? installed_ : nullptr;
}

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement& element) {
  CanvasUpdateRegistry* registry = Current();
  if (!registry) return false;
  // An element waits in the queue once however often it is marked, and being there already counts
  // as success.
  if (std::find(registry->queue_.begin(), registry->queue_.end(), &element) != registry->queue_.end()) return true;
  registry->queue_.push_back(&element);
  return true;
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(ICanvasElement& element) {
  if (CanvasUpdateRegistry* registry = Current()) std::erase(registry->queue_, &element);
}

void CanvasUpdateRegistry::ForceUpdateCanvases() {
  // A call from inside a rebuild does nothing, since PerformUpdate must not start again while its
  // round is running.
  if (CanvasUpdateRegistry* registry = Current(); registry && !registry->rebuilding_) registry->Tick();
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
  CanvasUpdateRegistry* registry = Current();
  return registry && registry->rebuilding_;
}

void CanvasUpdateRegistry::MarkAllLayoutRoots() {
  if (!Current()) return;
  for (RectTransform* rect : FindObjectsOfType<RectTransform>()) {
    // Many rects may share one root; the duplicate test in the queue leaves a single rebuild for
    // it.
    if (HasLive(rect->GetGameObject(), kind::kLayoutControllerInterface)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

ICanvasElement& CanvasUpdateRegistry::RebuildElementFor(RectTransform& rect) {
  // Elements are keyed by the rect's address; a new key starts out null and is filled below.
  std::unique_ptr<ICanvasElement>& element = rebuilders_[&rect];
  // A rect that died may have left its address to this one.
  if (!element || element->IsDestroyed()) {
    // The queue holds raw pointers, so the old element must leave it before the assignment below
    // frees it.
    if (element) std::erase(queue_, element.get());
    element = std::make_unique<LayoutRootRebuild>(rect);
  }
  return *element;
}

int CanvasUpdateRegistry::RebuildCount(const RectTransform& root) const {
  const auto found = rebuilders_.find(&root);
  if (found == rebuilders_.end() || found->second->IsDestroyed()) return 0;
  return static_cast<const LayoutRootRebuild&>(*found->second).Rebuilds();
}

void CanvasUpdateRegistry::Tick() {
  // Resizing a canvas may mark layout roots, and doing it first lets them rebuild in this same
  // Tick.
  Canvas::UpdateRootCanvases();
  PerformUpdate();
}

void CanvasUpdateRegistry::RectDimensionsChanged(RectTransform& rect) {
  if (!rect.GetGameObject().ActiveInHierarchy()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rect);
  // Children stretched across the rect change size with it.
  for (int i = 0; i < rect.ChildCount(); ++i) {
    RectTransform* child = RectChild(rect, i);
    // Goes down only through stretched children; one with its anchors together keeps its size, so
    // the walk ends there.
    if (child && Stretches(*child)) RectDimensionsChanged(*child);
  }
}

void CanvasUpdateRegistry::ChildrenChanged(GameObject& parent) {
  RectTransform* rect = parent.GetRectTransform();
  if (!rect || !parent.ActiveInHierarchy()) return;
  // Only a layout group places its children, so under other parents a child that comes or goes
  // moves nothing.
  if (HasLive(parent, kind::kLayoutGroupInterface)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void CanvasUpdateRegistry::ActivityChanged(GameObject& object) {
  // The parent is told in both directions, as its group has to make room for the object or close
  // the gap. The object itself is marked only when it became active.
  if (Transform* parent = object.GetTransform().Parent()) ChildrenChanged(parent->GetGameObject());
  if (RectTransform* rect = object.GetRectTransform(); rect && object.ActiveInHierarchy()) {
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

void CanvasUpdateRegistry::Reparented(GameObject& object, GameObject* oldParent) {
  if (oldParent) ChildrenChanged(*oldParent);
  // Marking from the object climbs through its new parents, so the new group is covered without
  // being told separately.
  if (RectTransform* rect = object.GetRectTransform()) RectDimensionsChanged(*rect);
}

void CanvasUpdateRegistry::PerformUpdate() {
  rebuilding_ = true;
  std::vector<ICanvasElement*> done;
  std::vector<ICanvasElement*> nextFrame;
  for (int round = 0; round < kMaxRounds && !queue_.empty(); ++round) {
    std::vector<ICanvasElement*> running;
    // The swap leaves queue_ empty, so whatever this round's rebuilds queue is kept for the next
    // round.
    running.swap(queue_);
    std::erase_if(running, [&](ICanvasElement* element) {
      if (element->IsDestroyed()) return true;
      // If A's rebuild queues B, B runs in the second round; if B then queues A, A is found in
      // done and put off, so the two cannot keep each other going within one update.
      if (std::find(done.begin(), done.end(), element) == done.end()) return false;
      nextFrame.push_back(element);
      return true;
    });
    if (running.empty()) continue;
    RunRound(running);
    done.insert(done.end(), running.begin(), running.end());
  }
  // Put back only after the rounds, or they would be taken up again at once. Roots still queued
  // when the rounds run out stay in queue_ too.
  for (ICanvasElement* element : nextFrame) {
    if (std::find(queue_.begin(), queue_.end(), element) == queue_.end()) queue_.push_back(element);
  }
  rebuilding_ = false;
  // Dead elements are freed only now, when no round holds pointers to them, and each leaves the
  // queue before its entry goes.
  std::erase_if(rebuilders_, [this](const auto& entry) {
    if (!entry.second->IsDestroyed()) return false;
    std::erase(queue_, entry.second.get());
    return true;
  });
}

void CanvasUpdateRegistry::RunRound(std::vector<ICanvasElement*>& running) {
  // A deeper root may lie inside a shallower one and take its size from it, so the shallower goes
  // first. Roots of equal depth keep the order in which they were queued.
  std::stable_sort(running.begin(), running.end(), [](ICanvasElement* a, ICanvasElement* b) {
    return Depth(a->ElementTransform()) < Depth(b->ElementTransform());
  });
  // An element may be destroyed by what an earlier one does; the queue only
  // keeps elements that unregister when they go.
  for (CanvasUpdate stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
    // All elements finish a stage before any starts the next.
    for (ICanvasElement* element : running) {
      if (!element->IsDestroyed()) element->Rebuild(stage);
    }
  }
  for (ICanvasElement* element : running) {
    if (!element->IsDestroyed()) element->LayoutComplete();
  }
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
  RectTransform* root = &rect;
  for (Transform* parent = rect.Parent(); parent; parent = parent->Parent()) {
    RectTransform* parentRect = parent->GetGameObject().GetRectTransform();
    // Stops at the first parent without a live group. For a text in a row in a column in a plain
    // panel the root is the column, even if a group lies above the panel.
    if (!parentRect || !HasLive(parent->GetGameObject(), kind::kLayoutGroupInterface)) break;
    root = parentRect;
  }
  return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  // Without a registry the mark is dropped, not kept for later.
  if (!registry) return;
  RectTransform& root = LayoutRoot(rect);
  // A root with nothing to lay out has nothing to rebuild.
  if (!HasLive(root.GetGameObject(), kind::kLayoutControllerInterface)) return;
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(registry->RebuildElementFor(root));
}

void LayoutRebuilder::MarkLayoutForRebuild(Component& component) {
  if (RectTransform* rect = component.GetRectTransform()) MarkLayoutForRebuild(*rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  // Widths are measured and set for the whole subtree before heights, because a height can depend
  // on the final width, as with wrapped text. This runs at once and does not touch the queue
  // itself.
  CalculateInputs(&rect, true);
  ControlLayout(&rect, true);
  CalculateInputs(&rect, false);
  ControlLayout(&rect, false);
}

}  // namespace engine::ui
