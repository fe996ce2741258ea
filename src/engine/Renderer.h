#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

class Sprite;

// A textured or plain quad in screen pixels (origin bottom left, as the
// canvas has it). A sprite without a picture draws as a placeholder box.
struct QuadDraw {
  std::array<Vector2, 4> corners;  // bottom left, top left, top right, bottom right
  Color color;
  const Sprite* sprite = nullptr;
  RenderState state = RenderState::Normal;
};

// One laid-out line or block of text.
struct TextDraw {
  std::string text;  // UTF-8, rich-text tags already resolved
  Rect rect;         // screen pixels
  Color color;
  int fontSize = 14;
  RenderState state = RenderState::Normal;
};

// Where the render phase draws. The canvas renderer walks the UI tree and
// calls these between BeginFrame and EndFrame, which the engine calls around
// the render phase. Backends: NullRenderer (records), and SDL2. Main thread.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  // Clipping rectangles nest: each pushed one is intersected with the last.
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;
  // Whether the frame's draws go anywhere. One that throws them away lets
  // the canvas pass leave out the work only drawing reads (where each
  // graphic lies on screen, its colour and clip).
  [[nodiscard]] virtual bool Draws() const { return true; }
  // Saves the last finished frame as a PNG file.
  [[nodiscard]] virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
