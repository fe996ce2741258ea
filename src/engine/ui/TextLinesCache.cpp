#include "engine/ui/TextLinesCache.h"

#include <string>
#include <tuple>

#include "engine/RectTransform.h"
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

namespace {

// What a text's lines depend on, in the order of TextLinesCache::Inputs:
// the text and font by reference, so a comparison copies nothing (a long
// text kept from frame to frame costs a comparison a frame, not an
// allocation).
auto LayoutOf(const Text& text) {
  const RectTransform* rect = text.GetRectTransform();
  return std::tuple<uint64_t, int, TextAnchor, bool, float, Text::HorizontalWrapMode, Text::VerticalWrapMode, Color,
                    Rect, const std::string&, const std::string&>(
      FontMetrics::Generation(), text.FontSize(), text.Alignment(), text.SupportRichText(), text.LineSpacing(),
      text.HorizontalOverflow(), text.VerticalOverflow(), text.GetColor(), rect ? rect->GetRect() : Rect{},
      text.Font(), text.GetText());
}

}  // namespace

void TextLinesCache::ReadInputs(const Text& text, Inputs& inputs) { inputs.Fields() = LayoutOf(text); }

bool TextLinesCache::Matches(const Inputs& inputs, const Text& text) { return inputs.Fields() == LayoutOf(text); }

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
