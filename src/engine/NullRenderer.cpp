/*
 * Collects a frame's draws in pending lists and publishes them in EndFrame, so readers keep seeing
 * the previous finished frame while a new one is being drawn.
 */
#include "engine/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(int, int) {
  pendingQuads_.clear();
  pendingTexts_.clear();
  clipDepth_ = 0;
}

void NullRenderer::DrawQuad(const QuadDraw& quad) {
  if (keeps_) pendingQuads_.push_back(quad);
}

void NullRenderer::DrawText(const TextDraw& text) {
  if (keeps_) pendingTexts_.push_back(text);
}

void NullRenderer::PushClip(const Rect&) { ++clipDepth_; }

void NullRenderer::PopClip() {
  if (clipDepth_ > 0) --clipDepth_;
}

void NullRenderer::EndFrame() {
  // The swap leaves the older frame in the pending list, which the next BeginFrame clears.
  quads_.swap(pendingQuads_);
  texts_.swap(pendingTexts_);
  ++frames_;
}

}  // namespace engine
