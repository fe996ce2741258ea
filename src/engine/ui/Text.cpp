#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/PropertyReader.h"
#include "engine/RectTransform.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

// The runs of the lines in turn: each line's runs cover [start, start +
// length) of the plain text, and lines come in the order of the text, so the
// walk over the runs goes on from where the line before left it.
class RunSlicer {
 public:
  explicit RunSlicer(const std::vector<TextRun>& runs) : runs_(runs) {}

  std::vector<TextRun> Slice(size_t start, size_t length) {
    std::vector<TextRun> slice;
    const size_t end = start + length;
    while (index_ < runs_.size() && offset_ + runs_[index_].text.size() <= start) {
      offset_ += runs_[index_].text.size();
      ++index_;
    }
    size_t offset = offset_;
    for (size_t i = index_; i < runs_.size() && offset < end; ++i) {
      const TextRun& run = runs_[i];
      const size_t runEnd = offset + run.text.size();
      const size_t from = std::max(offset, start);
      const size_t to = std::min(runEnd, end);
      if (from < to) slice.push_back({run.text.substr(from - offset, to - from), run.color});
      offset = runEnd;
    }
    return slice;
  }

 private:
  const std::vector<TextRun>& runs_;
  size_t index_ = 0;
  size_t offset_ = 0;
};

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

size_t Text::ShownLineCount(float boxHeight, float lineHeight) const {
  constexpr size_t kAll = std::numeric_limits<size_t>::max();
  if (verticalOverflow_ != VerticalWrapMode::Truncate || !(lineHeight > 0)) return kAll;
  // Lines are cut only where they leave the box, not where rounding puts a
  // fitting one a hair below it.
  const float fitting = std::floor((boxHeight + 0.001f) / lineHeight);
  if (!(fitting >= 1)) return 1;
  return fitting > 1e9f ? kAll : static_cast<size_t>(fitting);
}

std::vector<Text::Line> Text::Lines() const {
  const FontMetrics& metrics = FontMetrics::Current();
  const std::string plain = PlainText();
  const RectTransform* rectTransform = GetRectTransform();
  const Rect box = rectTransform ? rectTransform->GetRect() : Rect{};
  const float lineHeight = metrics.LineHeight(fontSize_) * lineSpacing_;
  // Truncation keeps the lines that fit the box's height, the first one
  // always, and the alignment places the lines kept: what is cut is neither
  // drawn above or below the box nor wrapped at all. One line more is
  // wrapped than is kept, so the kept ones break as in the whole text.
  const size_t shown = ShownLineCount(box.height, lineHeight);
  auto ranges = WrapTextRanges(plain, fontSize_, WrapWidth(), metrics,
                               shown == std::numeric_limits<size_t>::max() ? shown : shown + 1);
  if (ranges.size() > shown) ranges.resize(shown);
  const std::vector<TextRun> runs = Runs();
  RunSlicer slicer(runs);
  const float blockHeight = lineHeight * static_cast<float>(ranges.size());
  const float alignX = AlignmentOnAxis(alignment_, 0);
  const float alignY = AlignmentOnAxis(alignment_, 1);
  float top = box.yMax() - (box.height - blockHeight) * alignY;
  std::vector<Line> lines;
  lines.reserve(ranges.size());
  for (const LineRange& range : ranges) {
    const float width = metrics.LineWidth(std::string_view(plain).substr(range.start, range.length), fontSize_);
    const float left = box.x + (box.width - width) * alignX;
    top -= lineHeight;
    lines.push_back({slicer.Slice(range.start, range.length), {left, top, width, lineHeight}, range});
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
