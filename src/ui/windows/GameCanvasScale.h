#pragma once

#include <optional>

#include "app/BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {
class Image;
}

// The canvas layout for one screen, in canvas units. Screens as narrow as
// 9:16 or narrower keep the width at 750 units and grow the height; very
// tall ones (more than twice as high as wide) also give up 78 units at the
// top and at the bottom, where notches and rounded corners sit.
struct CanvasAdaptation {
  engine::Vector2 referenceResolution;
  float fullHeight = 0;    // the canvas height A
  float usableHeight = 0;  // G
  float TopPosY = 0;
  float BottomPosY = 0;
  engine::Vector2 winSize;
  engine::Vector2 XBgSize;
  float bottomBarY = 0;
  float topBarY = 0;
};

// Empty for screens wider than 9:16, which keep the reference canvas and
// match the height instead.
[[nodiscard]] std::optional<CanvasAdaptation> AdaptCanvas(float screenWidth, float screenHeight);

// Adapts the UI root's canvas to the screen once, when the root starts:
// sets the canvas scaler, publishes the full and the usable height to the
// window manager and puts the two mask bars just outside the usable area.
// A later change of screen size is not followed. On the UI root; main
// thread.
class GameCanvasScale : public BaseBehaviour {
 public:
  engine::Handle<engine::ui::Image> ImageB;
  engine::Handle<engine::ui::Image> ImageT;
  float TopPosY = 0;
  float BottomPosY = 0;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<GameCanvasScale>(*this);
  }

 protected:
  void Start() override;
};
