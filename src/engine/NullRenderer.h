#pragma once

#include <filesystem>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// A renderer that draws nothing and keeps the draws of the last finished
// frame, so tests can assert what would be on screen and in which order.
// One that keeps nothing (a headless run without pictures) says it draws
// nothing, so the canvas pass leaves out what only drawing reads.
class NullRenderer final : public Renderer {
 public:
  enum class Keep { Draws, Nothing };
  explicit NullRenderer(Keep keep = Keep::Draws) : keeps_(keep == Keep::Draws) {}

  [[nodiscard]] bool Draws() const override { return keeps_; }
  void BeginFrame(int width, int height) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawText(const TextDraw& text) override;
  void PushClip(const Rect& screenRect) override;
  void PopClip() override;
  void EndFrame() override;
  // Nothing to save: always false.
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override { return false; }

  [[nodiscard]] const std::vector<QuadDraw>& Quads() const { return quads_; }
  [[nodiscard]] const std::vector<TextDraw>& Texts() const { return texts_; }
  [[nodiscard]] int FramesRendered() const { return frames_; }
  [[nodiscard]] int ClipDepth() const { return clipDepth_; }

 private:
  std::vector<QuadDraw> quads_, pendingQuads_;
  std::vector<TextDraw> texts_, pendingTexts_;
  int frames_ = 0;
  int clipDepth_ = 0;
  bool keeps_;
};

}  // namespace engine
