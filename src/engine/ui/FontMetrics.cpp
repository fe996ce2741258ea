/*
 * Keeps the one set of metrics that text is measured with and falls back to the fake when none is
 * installed. SetCurrent swaps it, raises the generation and marks the layouts for rebuilding.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

std::shared_ptr<const FontMetrics>& Installed() {
  static std::shared_ptr<const FontMetrics> installed;
  return installed;
}

uint64_t generation = 1;

}  // namespace

// The reference may dangle after the next SetCurrent, so fetch it anew for each use.
const FontMetrics& FontMetrics::Current() {
  static const FakeFontMetrics fake;
  const auto& installed = Installed();
  return installed ? *installed : fake;
}

uint64_t FontMetrics::Generation() { return generation; }

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
  Installed() = std::move(metrics);
  ++generation;
  // Every text measures anew: every layout is out of date.
  CanvasUpdateRegistry::MarkAllLayoutRoots();
}

// At size 20 a narrow character takes 10 and a wide one 20, so two narrow and one wide make 40.
float FakeFontMetrics::Advance(char32_t codePoint, int fontSize) {
  const float size = static_cast<float>(fontSize);
  return IsWideCodePoint(codePoint) ? size : size * 0.5f;
}

float FakeFontMetrics::LineWidth(std::string_view utf8, int fontSize) const {
  float width = 0;
  Utf8Reader reader(utf8);
  while (!reader.AtEnd()) width += Advance(reader.Next(), fontSize);
  return width;
}

float FakeFontMetrics::LineHeight(int fontSize) const { return static_cast<float>(fontSize); }

}  // namespace engine::ui
