#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/Renderer.h"

namespace testsupport {

// Draws through the renderer it wraps only on the frames a test asks for, so
// a road pays for pixels only where it saves a screenshot; the other frames
// lay out and walk the canvas as usual and drop the draws. Owned by the
// engine in place of the renderer it wraps. Main thread.
class ShotRenderer final : public engine::Renderer {
 public:
  explicit ShotRenderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}

  // The next frame draws; those after it do not.
  void DrawNextFrame() { armed_ = true; }

  void BeginFrame(int width, int height) override {
    drawing_ = armed_;
    armed_ = false;
    if (drawing_) inner_->BeginFrame(width, height);
  }
  void DrawQuad(const engine::QuadDraw& quad) override {
    if (drawing_) inner_->DrawQuad(quad);
  }
  void DrawText(const engine::TextDraw& text) override {
    if (drawing_) inner_->DrawText(text);
  }
  void PushClip(const engine::Rect& screenRect) override {
    if (drawing_) inner_->PushClip(screenRect);
  }
  void PopClip() override {
    if (drawing_) inner_->PopClip();
  }
  void EndFrame() override {
    if (drawing_) inner_->EndFrame();
    drawing_ = false;
  }
  // The last frame that was drawn.
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override { return inner_->SaveScreenshot(file); }

 private:
  std::unique_ptr<engine::Renderer> inner_;
  bool armed_ = false;
  bool drawing_ = false;
};

}  // namespace testsupport
