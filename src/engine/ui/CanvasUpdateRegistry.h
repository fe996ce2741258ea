#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/SceneObserver.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// The layout phase of the frame. It fits root canvases to the screen and
// runs the queued elements: every pre-layout step, the layout steps
// (shallowest rect first), every post-layout step, and the layout-complete
// notices. Layout roots (a rect with a layout group or a size fitter whose
// parent is not a layout group) are queued when something their layout reads
// changes: a rect's size, anchors or pivot, an object's activity or its
// children, a layout element's, text's or image's sizes, a layout setting.
// Only those are rebuilt; a frame in which nothing changed rebuilds nothing.
// A root queued while the phase runs is rebuilt in the same phase unless it
// was rebuilt there already, which waits for the next frame. Installed by
// InstallUi (which makes it the engine's SceneObserver), owned by the frame
// loop; main thread.
class CanvasUpdateRegistry final : public FrameSystem, public SceneObserver {
 public:
  CanvasUpdateRegistry();
  ~CanvasUpdateRegistry() override;

  // The current engine's registry; nullptr when none is installed.
  [[nodiscard]] static CanvasUpdateRegistry* Current();

  // Queues an element for the next layout phase (once, however often asked).
  // The element must stay alive until it is run or unregistered.
  static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement& element);
  static void UnregisterCanvasElementForRebuild(ICanvasElement& element);
  // Runs the layout phase now, as at the end of a frame.
  static void ForceUpdateCanvases();
  [[nodiscard]] static bool IsRebuildingLayout();
  // Queues every layout root of the scene (what all texts measure changed).
  static void MarkAllLayoutRoots();

  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "layout system"; }

  // What changes in the scene queue.
  void RectDimensionsChanged(RectTransform& rect) override;
  void ChildrenChanged(GameObject& parent) override;
  void ActivityChanged(GameObject& object) override;
  void Reparented(GameObject& object, GameObject* oldParent) override;

  // Engine-internal: keeps the rebuild element of a layout root alive.
  ICanvasElement& RebuildElementFor(RectTransform& rect);
  // How many times the layout of this root was rebuilt (for tests of what
  // a change rebuilds).
  [[nodiscard]] int RebuildCount(const RectTransform& root) const;

 private:
  void PerformUpdate();
  void RunRound(std::vector<ICanvasElement*>& running);

  static inline CanvasUpdateRegistry* installed_ = nullptr;

  std::vector<ICanvasElement*> queue_;
  std::unordered_map<const RectTransform*, std::unique_ptr<ICanvasElement>> rebuilders_;
  bool rebuilding_ = false;
};

// Layout rebuilds of rects.
class LayoutRebuilder {
 public:
  // Queues the layout root above rect (the topmost parent chain of layout
  // groups) for the next layout phase; nothing when that root has no layout
  // controller, or is not active.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // The same for the rect of a component's object (a layout element, text or
  // image whose sizes changed); nothing on an object without a rect.
  static void MarkLayoutForRebuild(Component& component);
  // Lays out rect and what it controls at once: sizes are gathered children
  // first, then set parents first, horizontally then vertically.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // The rect the layout containing rect starts from.
  [[nodiscard]] static RectTransform& LayoutRoot(RectTransform& rect);
};

}  // namespace engine::ui
