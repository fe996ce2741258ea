/*
 * Flattens the enabled canvases into a back-to-front list of items, with clips and alphas held
 * apart as nodes that point to a parent by index. Build sorts the canvases, has DrawListWalker
 * record items and nodes in one depth-first walk, and ends in Refresh, which turns the nodes into
 * each item's groupAlpha and clip. Nodes are appended after their parents, so Refresh resolves
 * them in a single forward pass. Later calls to Refresh reread alphas and rects without touching
 * the order, while ClipNow resolves the chain of one item only.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"

namespace engine::ui {
namespace {

// No outer rect means unclipped, so inner passes through. Rects that do not meet give an empty
// rect rather than nullopt, which would mean no clip: spans 0..10 and 20..30 give x0 = 20, x1 = 10
// and width max(0, -10) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& outer, const Rect& inner) {
  if (!outer) return inner;
  const float x0 = std::max(outer->x, inner.x);
  const float y0 = std::max(outer->y, inner.y);
  const float x1 = std::min(outer->xMax(), inner.xMax());
  const float y1 = std::min(outer->yMax(), inner.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A component that is not a Behaviour has no enabled switch and counts as enabled.
bool IsEnabled(const Component& component) {
  return !component.IsKind(kind::kBehaviour) || static_cast<const Behaviour&>(component).Enabled();
}

// Returns the first match in component order whether enabled or not; callers test IsEnabled
// themselves.
const Component* FirstOfKind(const GameObject& object, uint32_t kinds) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    if (object.ComponentAt(i).IsKind(kinds)) return &object.ComponentAt(i);
  }
  return nullptr;
}

}  // namespace

// One walk of the canvases into a list.
class DrawListWalker {
 public:
  explicit DrawListWalker(DrawList& list) : list_(list) {}

  void WalkCanvas(const Canvas& canvas) {
    sortingOrder_ = canvas.SortingOrder();
    depth_ = 0;
    const int alphaNode = static_cast<int>(list_.alphaNodes_.size());
    // This node holds the canvas object instead of a group. Refresh asks CombinedAlpha for it,
    // which already takes in the groups at and above the canvas, so Walk skips CanvasGroups on the
    // canvas root; otherwise they would count twice.
    list_.alphaNodes_.push_back({Handle<GameObject>(&canvas.GetGameObject()), {}, -1});
    Walk(canvas.GetGameObject(), -1, alphaNode, true);
  }

 private:
  void Walk(const GameObject& object, int clipNode, int alphaNode, bool isCanvasRoot) {
    if (!object.ActiveInHierarchy() || object.DrawCulled()) return;
    int childClip = clipNode;
    bool hideOwnGraphic = false;
    const RectTransform* rect = object.GetRectTransform();
    if (!isCanvasRoot) {
      const Component* canvas = FirstOfKind(object, kind::kCanvas);
      // Build gives such a canvas its own WalkCanvas, so going on here would list its graphics
      // twice. That walk starts at clip node -1, which frees it from the masks above. A nested
      // canvas without the override falls through and draws as part of this one.
      if (canvas && IsEnabled(*canvas) && static_cast<const Canvas&>(*canvas).OverrideSorting()) {
        return;  // drawn on its own
      }
    }
    // Groups are gathered before the graphics loop, so a group also fades a graphic that precedes
    // it in component order. Each group found becomes the parent of the next.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.ComponentAt(i);
      if (!IsEnabled(component)) continue;
      if (!isCanvasRoot && component.IsKind(kind::kCanvasGroup)) {
        const int parent = alphaNode;
        alphaNode = static_cast<int>(list_.alphaNodes_.size());
        list_.alphaNodes_.push_back({{}, Handle<CanvasGroup>(&static_cast<CanvasGroup&>(component)), parent});
      }
    }
    if (rect) {
      // A RectMask2D, then a Mask, each within the clips above.
      for (uint32_t maskKind : {kind::kRectMask2D, kind::kMask}) {
        const Component* mask = FirstOfKind(object, maskKind);
        if (!mask || !IsEnabled(*mask)) continue;
        const int parent = childClip;
        childClip = static_cast<int>(list_.clipNodes_.size());
        list_.clipNodes_.push_back({Handle<RectTransform>(const_cast<RectTransform*>(rect)), parent});
        if (maskKind == kind::kMask) hideOwnGraphic = !static_cast<const Mask&>(*mask).ShowMaskGraphic();
      }
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.ComponentAt(i);
      if (!component.IsKind(kind::kGraphic)) continue;
      auto& graphic = static_cast<Graphic&>(component);
      if (!graphic.Enabled()) {
        // A disabled graphic gets -1 and uses up no depth; its children are still walked.
        graphic.SetDepth(-1);
        continue;
      }
      graphic.SetDepth(depth_);
      DrawItem item;
      item.graphic = Handle<Graphic>(&graphic);
      item.sortingOrder = sortingOrder_;
      item.depth = depth_;
      item.visible = !hideOwnGraphic;
      // Takes the clip from above, not childClip: a mask clips the children of its object, not the
      // graphic beside it.
      item.clipNode = clipNode;
      item.alphaNode = alphaNode;
      list_.items_.push_back(item);
      ++depth_;
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
      Walk(transform.GetChild(i)->GetGameObject(), childClip, alphaNode, false);
    }
  }

  DrawList& list_;
  int sortingOrder_ = 0;
  int depth_ = 0;
};

void DrawList::Build() {
  items_.clear();
  clipNodes_.clear();
  alphaNodes_.clear();
  std::vector<const Canvas*> canvases;
  for (const Canvas* canvas : Canvas::AllEnabled()) {
    // Canvases that are neither root nor overriding are reached through the walk of the canvas
    // that contains them.
    if (canvas->IsRootCanvas() || canvas->OverrideSorting()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  DrawListWalker walker(*this);
  for (const Canvas* canvas : canvases) walker.WalkCanvas(*canvas);
  built_ = true;
  engine_ = Engine::Exists() ? &Engine::Current() : nullptr;
  version_ = Engine::Exists() ? Engine::Current().SceneVersion() : 0;
  Refresh();
}

void DrawList::Refresh() {
  // Starting at 1 leaves a node opaque when its handle resolves to nothing and it has no parent.
  std::vector<float> alphas(alphaNodes_.size(), 1.0f);
  for (size_t i = 0; i < alphaNodes_.size(); ++i) {
    const AlphaNode& node = alphaNodes_[i];
    if (const GameObject* object = node.canvasObject.Get()) {
      alphas[i] = CanvasGroup::CombinedAlpha(*object);
    } else if (const CanvasGroup* group = node.group.Get()) {
      const float above = node.parent >= 0 ? alphas[static_cast<size_t>(node.parent)] : 1.0f;
      // Under a canvas at 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
      alphas[i] = group->IgnoreParentGroups() ? group->Alpha() : above * group->Alpha();
    } else if (node.parent >= 0) {
      alphas[i] = alphas[static_cast<size_t>(node.parent)];
    }
  }
  std::vector<std::optional<Rect>> clips(clipNodes_.size());
  for (size_t i = 0; i < clipNodes_.size(); ++i) {
    const ClipNode& node = clipNodes_[i];
    const std::optional<Rect> above = node.parent >= 0 ? clips[static_cast<size_t>(node.parent)] : std::nullopt;
    const RectTransform* rect = node.rect.Get();
    // A mask whose rect is gone hands on the clip above it.
    clips[i] = rect ? Intersect(above, RectUtility::ScreenRect(*rect)) : above;
  }
  for (DrawItem& item : items_) {
    item.groupAlpha = item.alphaNode >= 0 ? alphas[static_cast<size_t>(item.alphaNode)] : 1.0f;
    item.clip = item.clipNode >= 0 ? clips[static_cast<size_t>(item.clipNode)] : std::nullopt;
  }
}

bool DrawList::IsCurrent() const {
  // The engine is compared as well as the version, since two engines could have reached the same
  // version number.
  return built_ && Engine::Exists() && engine_ == &Engine::Current() && version_ == Engine::Current().SceneVersion();
}

// Recurses up to parent -1 and intersects on the way back, reading the rects as they stand at the
// call.
std::optional<Rect> DrawList::ClipOf(int node) const {
  if (node < 0) return std::nullopt;
  const ClipNode& clip = clipNodes_[static_cast<size_t>(node)];
  const std::optional<Rect> above = ClipOf(clip.parent);
  const RectTransform* rect = clip.rect.Get();
  return rect ? Intersect(above, RectUtility::ScreenRect(*rect)) : above;
}

std::optional<Rect> DrawList::ClipNow(const DrawItem& item) const { return ClipOf(item.clipNode); }

std::vector<DrawItem> BuildDrawList() {
  DrawList list;
  list.Build();
  // The items are copied out and the nodes go away with the list, so callers can use clip and
  // groupAlpha but not the node indexes.
  return list.Items();
}

// Sorting order decides before depth: order 5 at depth 1 comes ahead of order 0 at depth 7. Full
// ties keep the caller's order.
void SortTopmostFirst(std::vector<RaycastCandidate>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const RaycastCandidate& a, const RaycastCandidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

}  // namespace engine::ui
