#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"

namespace engine::sdl {

class FontSet;

// The SDL2 backend of the renderer: quads as filled boxes or sprite textures
// (a tinted box with the sprite's name where there is no picture), texts with
// SDL2_ttf, the grey and white states, nested clip rectangles. Screen
// coordinates come in with the origin bottom left and are flipped here.
//
// Two targets: an offscreen software surface, which needs no video driver and
// no display (headless screenshots, the tests' reference pictures), or a
// window, drawn through a frame texture so the last frame can still be read
// back after it was presented. Owned by the engine; main thread.
class SdlRenderer final : public Renderer {
 public:
  [[nodiscard]] static std::unique_ptr<SdlRenderer> CreateOffscreen(std::shared_ptr<FontSet> fonts);
  // nullptr (and the reason logged) when the window gives no renderer.
  [[nodiscard]] static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window& window, std::shared_ptr<FontSet> fonts);
  ~SdlRenderer() override;

  void BeginFrame(int width, int height) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawText(const TextDraw& text) override;
  void PushClip(const Rect& screenRect) override;
  void PopClip() override;
  void EndFrame() override;
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override;

  // A copy of the last finished frame (ARGB8888); nullptr before the first.
  [[nodiscard]] UniqueSurface CaptureFrame();
  [[nodiscard]] int FramesRendered() const { return frames_; }

 private:
  SdlRenderer(SDL_Window* window, std::shared_ptr<FontSet> fonts);

  [[nodiscard]] bool PrepareTarget(int width, int height);
  [[nodiscard]] SDL_Rect ToSdl(const Rect& screenRect) const;
  void ApplyClip();
  void FillQuad(const QuadDraw& quad, Color tint);
  void DrawTexturedQuad(const QuadDraw& quad, const Sprite& sprite, SDL_Texture& texture, Color tint);
  void DrawPlaceholder(const QuadDraw& quad, Color tint);
  void DrawLabel(const std::string& utf8, int pixelSize, const SDL_Rect& box, Color color);
  void DrawGeometry(const QuadDraw& quad, const Sprite* sprite, SDL_Texture* texture, Color tint);

  SDL_Window* window_;  // nullptr offscreen; not owned
  std::shared_ptr<FontSet> fonts_;
  UniqueSurface surface_;     // offscreen target
  UniqueRenderer renderer_;
  UniqueTexture frame_;       // window target
  SpriteTextures sprites_;
  TextTextures texts_;
  std::vector<SDL_Rect> clips_;
  bool clipEmpty_ = false;
  bool inFrame_ = false;
  int width_ = 0;
  int height_ = 0;
  int frames_ = 0;
};

}  // namespace engine::sdl
