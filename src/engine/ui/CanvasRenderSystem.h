#pragma once

#include <string>

#include "engine/FrameLoop.h"

namespace engine::ui {

// Draws the canvases in the render phase: the draw list back to front,
// images as tinted quads (the sprite, or a placeholder box), texts as one
// draw per coloured run of each line, each inside the clip of its masks,
// with the canvas groups' alpha applied. An outline is drawn as four copies
// of the text in its colour under it. Installed by InstallUi.
class CanvasRenderSystem final : public FrameSystem {
 public:
  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "canvas renderer"; }
};

}  // namespace engine::ui
