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

bool TextLinesCache::Matches(const Inputs& inputs, const Text& text) {
  const RectTransform* rect = text.GetRectTransform();
  // The content is compared where it lies, never copied: a long text kept
  // from frame to frame costs a comparison a frame, not an allocation.
  return inputs.metrics == FontMetrics::Generation() && inputs.fontSize == text.FontSize() &&
         inputs.alignment == text.Alignment() && inputs.richText == text.SupportRichText() &&
         inputs.lineSpacing == text.LineSpacing() && inputs.horizontal == text.HorizontalOverflow() &&
         inputs.vertical == text.VerticalOverflow() && inputs.color == text.GetColor() &&
         inputs.box == (rect ? rect->GetRect() : Rect{}) && inputs.font == text.Font() && inputs.text == text.GetText();
}

const TextLinesCache::Laid& TextLinesCache::Of(const Text& text) {
  Entry& entry = entries_[&text];
  entry.used = true;
  // A new entry's metrics (0) match no generation.
  if (Matches(entry.inputs, text)) return entry.laid;
  ReadInputs(text, entry.inputs);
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
