#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLinesCache.h"

namespace engine {
class Component;
}

namespace engine::ui {

// Decides, just before the canvases draw, which objects under it are left
// out of drawing (GameObject::SetDrawCulled): a virtualised list, its rows
// out of view. Registered with the canvas renderer while enabled.
class IDrawCuller {
 public:
  virtual ~IDrawCuller() = default;
  virtual void UpdateCulling() = 0;
};

// Draws the canvases in the render phase: the draw list back to front,
// images as tinted quads (the sprite, or a placeholder box), texts as one
// draw per coloured run of each line, each inside the clip of its masks,
// with the canvas groups' alpha applied. An outline is drawn as four copies
// of the text in its colour under it; a text's lines are kept while their
// inputs stay (TextLinesCache). The draw list is walked again only
// when the scene's structure changed, and shared with the event system's
// raycasts. Installed by InstallUi; one per engine; main thread.
class CanvasRenderSystem final : public FrameSystem {
 public:
  CanvasRenderSystem();
  ~CanvasRenderSystem() override;

  // The installed renderer's draw list, walked again first when the scene
  // changed since; nullptr without a canvas renderer.
  [[nodiscard]] static const DrawList* CurrentDrawList();
  // A culler asked before each draw while its owner lives; no-ops without a
  // canvas renderer.
  static void AddCuller(Component& owner, IDrawCuller& culler);
  static void RemoveCuller(IDrawCuller& culler);

  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "canvas renderer"; }

 private:
  DrawList& UpToDate();

  static inline CanvasRenderSystem* installed_ = nullptr;
  DrawList list_;
  TextLinesCache textLines_;
  std::vector<std::pair<Handle<Component>, IDrawCuller*>> cullers_;
};

}  // namespace engine::ui
