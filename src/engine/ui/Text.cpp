#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/PropertyReader.h"
#include "engine/RectTransform.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

// The runs covering [start, start + length) of the plain text.
std::vector<TextRun> Slice(const std::vector<TextRun>& runs, size_t start, size_t length) {
  std::vector<TextRun> slice;
  size_t offset = 0;
  const size_t end = start + length;
  for (const TextRun& run : runs) {
    const size_t runEnd = offset + run.text.size();
    const size_t from = std::max(offset, start);
    const size_t to = std::min(runEnd, end);
    if (from < to) slice.push_back({run.text.substr(from - offset, to - from), run.color});
    offset = runEnd;
    if (offset >= end) break;
  }
  return slice;
}

}  // namespace

std::string Text::PlainText() const { return richText_ ? StripRichText(text_) : text_; }

std::vector<TextRun> Text::Runs() const {
  if (!richText_) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, GetColor()}};
  return ParseRichText(text_, GetColor());
}

float Text::WrapWidth() const {
  if (horizontalOverflow_ == HorizontalWrapMode::Overflow) return 0;
  const RectTransform* rect = GetRectTransform();
  // A rect with no width would wrap every character onto its own line;
  // treat it as unlimited, as nothing could be read either way.
  return rect && rect->GetRect().width > 0 ? rect->GetRect().width : 0;
}

std::vector<Text::Line> Text::Lines() const {
  const FontMetrics& metrics = FontMetrics::Current();
  const std::string plain = PlainText();
  const std::vector<TextRun> runs = Runs();
  const auto ranges = WrapTextRanges(plain, fontSize_, WrapWidth(), metrics);
  const RectTransform* rectTransform = GetRectTransform();
  const Rect box = rectTransform ? rectTransform->GetRect() : Rect{};
  const float lineHeight = metrics.LineHeight(fontSize_) * lineSpacing_;
  const float blockHeight = lineHeight * static_cast<float>(ranges.size());
  const float alignX = AlignmentOnAxis(alignment_, 0);
  const float alignY = AlignmentOnAxis(alignment_, 1);
  float top = box.yMax() - (box.height - blockHeight) * alignY;
  std::vector<Line> lines;
  for (const LineRange& range : ranges) {
    const float width = metrics.LineWidth(std::string_view(plain).substr(range.start, range.length), fontSize_);
    const float left = box.x + (box.width - width) * alignX;
    top -= lineHeight;
    if (verticalOverflow_ == VerticalWrapMode::Truncate && top < box.y - 0.001f && !lines.empty()) break;
    lines.push_back({Slice(runs, range.start, range.length), {left, top, width, lineHeight}, range});
  }
  return lines;
}

float Text::PreferredWidth() const {
  const FontMetrics& metrics = FontMetrics::Current();
  const std::string plain = PlainText();
  std::vector<std::string> lines = WrapText(plain, fontSize_, 0, metrics);
  return MeasureLines(lines, fontSize_, lineSpacing_, metrics).x;
}

float Text::PreferredHeight() const {
  const FontMetrics& metrics = FontMetrics::Current();
  const std::string plain = PlainText();
  std::vector<std::string> lines = WrapText(plain, fontSize_, WrapWidth(), metrics);
  return MeasureLines(lines, fontSize_, lineSpacing_, metrics).y;
}

void Text::LoadProperties(const PropertyReader& properties) {
  Graphic::LoadProperties(properties);
  text_ = properties.String("text", text_);
  font_ = properties.String("font", font_);
  SetFontSize(properties.Int("fontSize", fontSize_));
  alignment_ = ReadEnum(properties, "alignment", alignment_, kTextAnchorNames);
  richText_ = properties.Bool("richText", richText_);
  lineSpacing_ = properties.Float("lineSpacing", lineSpacing_);
  horizontalOverflow_ = ReadEnum(properties, "horizontalOverflow", horizontalOverflow_, {"Wrap", "Overflow"});
  verticalOverflow_ = ReadEnum(properties, "verticalOverflow", verticalOverflow_, {"Truncate", "Overflow"});
}

void Outline::LoadProperties(const PropertyReader& properties) {
  effectColor_ = properties.ColorValue("effectColor", effectColor_);
  effectDistance_ = properties.Vec2("effectDistance", effectDistance_);
  useGraphicAlpha_ = properties.Bool("useGraphicAlpha", useGraphicAlpha_);
}

}  // namespace engine::ui
