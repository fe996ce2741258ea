#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"

namespace engine::ui {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& outer, const Rect& inner) {
  if (!outer) return inner;
  const float x0 = std::max(outer->x, inner.x);
  const float y0 = std::max(outer->y, inner.y);
  const float x1 = std::min(outer->xMax(), inner.xMax());
  const float y1 = std::min(outer->yMax(), inner.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Walker {
 public:
  explicit Walker(std::vector<DrawItem>& items) : items_(items) {}

  void WalkCanvas(const Canvas& canvas) {
    sortingOrder_ = canvas.SortingOrder();
    depth_ = 0;
    Walk(canvas.GetGameObject(), std::nullopt, CanvasGroup::CombinedAlpha(canvas.GetGameObject()), true);
  }

 private:
  void Walk(const GameObject& object, std::optional<Rect> clip, float alpha, bool isCanvasRoot) {
    if (!object.ActiveInHierarchy()) return;
    if (!isCanvasRoot) {
      if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->OverrideSorting()) {
        return;  // drawn on its own
      }
      for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
      }
    }
    std::optional<Rect> childClip = clip;
    bool hideOwnGraphic = false;
    if (const RectTransform* rect = object.GetRectTransform()) {
      if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        childClip = Intersect(childClip, RectUtility::ScreenRect(*rect));
      }
      if (auto* mask = object.GetComponent<Mask>(); mask && mask->Enabled()) {
        childClip = Intersect(childClip, RectUtility::ScreenRect(*rect));
        hideOwnGraphic = !mask->ShowMaskGraphic();
      }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->Enabled()) {
        graphic->SetDepth(-1);
        continue;
      }
      graphic->SetDepth(depth_);
      items_.push_back({Handle<Graphic>(graphic), sortingOrder_, depth_, alpha, clip, !hideOwnGraphic});
      ++depth_;
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
      Walk(transform.GetChild(i)->GetGameObject(), childClip, alpha, false);
    }
  }

  std::vector<DrawItem>& items_;
  int sortingOrder_ = 0;
  int depth_ = 0;
};

}  // namespace

std::vector<DrawItem> BuildDrawList() {
  std::vector<const Canvas*> canvases;
  for (const Canvas* canvas : FindObjectsOfType<Canvas>()) {
    if (canvas->Enabled() && (canvas->IsRootCanvas() || canvas->OverrideSorting())) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  std::vector<DrawItem> items;
  Walker walker(items);
  for (const Canvas* canvas : canvases) walker.WalkCanvas(*canvas);
  return items;
}

void SortTopmostFirst(std::vector<RaycastCandidate>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const RaycastCandidate& a, const RaycastCandidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

}  // namespace engine::ui
