#pragma once

#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {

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
};

// Walks every canvas back to front: root canvases and nested canvases that
// override sorting in ascending sortingOrder (ties in scene order), each
// depth first in sibling order, skipping inactive objects and disabled
// graphics. Sets each graphic's depth. The renderer and the raycaster both
// read it, so the pointer hits what is drawn on top.
[[nodiscard]] std::vector<DrawItem> BuildDrawList();

// Orders hits topmost first: higher sortingOrder, then higher depth.
struct RaycastCandidate {
  int sortingOrder = 0;
  int depth = 0;
  size_t index = 0;  // the caller's own index
};
void SortTopmostFirst(std::vector<RaycastCandidate>& candidates);

}  // namespace engine::ui
