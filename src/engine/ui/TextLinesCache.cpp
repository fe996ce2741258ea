#include "engine/ui/TextLinesCache.h"

#include <string_view>

#include "engine/RectTransform.h"
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

void TextLinesCache::ReadInputs(const Text& text, Inputs& inputs) {
  inputs.text = text.GetText();
  inputs.font = text.Font();
  inputs.fontSize = text.FontSize();
  inputs.alignment = text.Alignment();
  inputs.richText = text.SupportRichText();
  inputs.lineSpacing = text.LineSpacing();
  inputs.horizontal = text.HorizontalOverflow();
  inputs.vertical = text.VerticalOverflow();
  inputs.color = text.GetColor();
  const RectTransform* rect = text.GetRectTransform();
  inputs.box = rect ? rect->GetRect() : Rect{};
  inputs.metrics = FontMetrics::Generation();
}

const TextLinesCache::Laid& TextLinesCache::Of(const Text& text) {
  ReadInputs(text, scratch_);
  Entry& entry = entries_[&text];
  entry.used = true;
  // A new entry's metrics (0) match no generation.
  if (entry.inputs == scratch_) return entry.laid;
  std::swap(entry.inputs, scratch_);
  entry.laid.lines = text.Lines();
  entry.laid.runWidths.clear();
  const FontMetrics& metrics = FontMetrics::Current();
  for (const Text::Line& line : entry.laid.lines) {
    for (const TextRun& run : line.runs) entry.laid.runWidths.push_back(metrics.LineWidth(run.text, text.FontSize()));
  }
  return entry.laid;
}

void TextLinesCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
      continue;
    }
    it->second.used = false;
    ++it;
  }
}

}  // namespace engine::ui
