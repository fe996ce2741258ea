#pragma once

#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// The layout phase of the frame. It fits root canvases to the screen, marks
// the root of every layout (a rect with a layout group or a size fitter whose
// parent is not a layout group) for rebuild, and then runs the queued
// elements: every pre-layout step, the layout steps (shallowest rect first),
// every post-layout step, and the layout-complete notices. Elements queued
// while it runs wait for the next frame. Installed by InstallUi, owned by the
// frame loop; main thread.
class CanvasUpdateRegistry final : public FrameSystem {
 public:
  // The current engine's registry; nullptr when none is installed.
  [[nodiscard]] static CanvasUpdateRegistry* Current();

  // Queues an element for the next layout phase (once, however often asked).
  // The element must stay alive until it is run or unregistered.
  static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement& element);
  static void UnregisterCanvasElementForRebuild(ICanvasElement& element);
  // Runs the layout phase now, as at the end of a frame.
  static void ForceUpdateCanvases();
  [[nodiscard]] static bool IsRebuildingLayout();

  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "layout system"; }

  // Engine-internal: keeps the rebuild element of a layout root alive.
  ICanvasElement& RebuildElementFor(RectTransform& rect);

 private:
  void PerformUpdate();
  void MarkAllLayoutRoots();

  std::vector<ICanvasElement*> queue_;
  std::vector<std::unique_ptr<ICanvasElement>> rebuilders_;
  bool rebuilding_ = false;
};

// Layout rebuilds of rects.
class LayoutRebuilder {
 public:
  // Queues the layout root above rect (the topmost parent chain of layout
  // groups) for the next layout phase.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Lays out rect and what it controls at once: sizes are gathered children
  // first, then set parents first, horizontally then vertically.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // The rect the layout containing rect starts from.
  [[nodiscard]] static RectTransform& LayoutRoot(RectTransform& rect);
};

}  // namespace engine::ui
