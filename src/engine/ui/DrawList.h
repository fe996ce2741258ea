#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;

// One graphic as the canvases draw it this frame: the order, the alpha the
// canvas groups leave it, and the screen rect masks clip it to.
struct DrawItem {
  Handle<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;
  float groupAlpha = 1;
  std::optional<Rect> clip;
  // A Mask's own graphic may be hidden and still hit by the pointer.
  bool visible = true;
  // Where its clip and its alpha come from (indexes into the list's nodes;
  // -1: none), so both can be taken again without walking the scene.
  int clipNode = -1;
  int alphaNode = -1;
};

// Orders hits topmost first: higher sortingOrder, then higher depth.
struct RaycastCandidate {
  int sortingOrder = 0;
  int depth = 0;
  size_t index = 0;  // the caller's own index
};
void SortTopmostFirst(std::vector<RaycastCandidate>& candidates);

// What the canvases draw, back to front: root canvases and nested canvases
// that override sorting in ascending sortingOrder (ties in scene order), each
// depth first in sibling order, skipping inactive objects, objects culled
// from drawing and disabled graphics. Building sets each graphic's depth.
// The renderer and the raycaster read the same list, so the pointer hits
// what is drawn on top. A list holds while the scene's structure does (the
// engine's SceneVersion); in between, Refresh takes the canvas groups' alpha
// and the masks' rects anew. Owned by the canvas renderer; main thread.
class DrawList {
 public:
  // Walks the canvases that draw (Canvas::Enabled) as the scene stands.
  void Build();
  // Alpha and clips as they are now; the graphics and their order stay.
  void Refresh();
  // Built, and built at the engine's current scene version.
  [[nodiscard]] bool IsCurrent() const;
  [[nodiscard]] const std::vector<DrawItem>& Items() const { return items_; }
  // The item's clip as its masks stand now.
  [[nodiscard]] std::optional<Rect> ClipNow(const DrawItem& item) const;

 private:
  friend class DrawListWalker;

  // A mask that clips what lies under it, within the masks above it.
  struct ClipNode {
    Handle<RectTransform> rect;
    int parent = -1;
  };
  // Canvas groups applied in turn: the groups at and above a canvas's
  // object (group empty, object set), or one group below its parent node.
  struct AlphaNode {
    Handle<GameObject> canvasObject;
    Handle<CanvasGroup> group;
    int parent = -1;
  };

  [[nodiscard]] std::optional<Rect> ClipOf(int node) const;

  std::vector<DrawItem> items_;
  std::vector<ClipNode> clipNodes_;
  std::vector<AlphaNode> alphaNodes_;
  uint64_t version_ = 0;
  const void* engine_ = nullptr;
  bool built_ = false;
};

// A list built for this moment, for callers without a canvas renderer.
[[nodiscard]] std::vector<DrawItem> BuildDrawList();

}  // namespace engine::ui
