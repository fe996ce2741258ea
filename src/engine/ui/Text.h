#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A block of text on a canvas: content with "\n" line breaks, rich-text
// colour tags when richText is on, a font by name, a size, an alignment in
// its rect, and wrapping at the rect's width. Sizes come from the current
// FontMetrics, so they are exact in tests. It offers its unwrapped width and
// its wrapped height as preferred layout sizes.
class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrapMode : uint8_t { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode : uint8_t { Truncate = 0, Overflow = 1 };

  // One drawn line: its coloured runs, its box in the rect's local space, and
  // the bytes of the plain text it shows.
  struct Line {
    std::vector<TextRun> runs;
    Rect rect;
    LineRange range;
  };

  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(std::string text) { SetLayoutInput(text_, std::move(text)); }
  [[nodiscard]] const std::string& Font() const { return font_; }
  void SetFont(std::string font) { SetLayoutInput(font_, std::move(font)); }
  [[nodiscard]] int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { SetLayoutInput(fontSize_, size > 0 ? size : 1); }
  [[nodiscard]] TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  [[nodiscard]] bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool value) { SetLayoutInput(richText_, value); }
  [[nodiscard]] float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { SetLayoutInput(lineSpacing_, spacing); }
  [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { SetLayoutInput(horizontalOverflow_, mode); }
  [[nodiscard]] VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { SetLayoutInput(verticalOverflow_, mode); }

  // The text a reader sees (tags taken out when rich text is on).
  [[nodiscard]] std::string PlainText() const;
  // The coloured runs of the whole text.
  [[nodiscard]] std::vector<TextRun> Runs() const;
  // The lines as drawn in the current rect. Truncated, they are those that
  // fit its height (the first one always), aligned as a block of their own.
  [[nodiscard]] std::vector<Line> Lines() const;

  [[nodiscard]] float PreferredWidth() const override;
  [[nodiscard]] float PreferredHeight() const override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  [[nodiscard]] float WrapWidth() const;
  // How many lines a box of this height shows; every line when not truncated.
  [[nodiscard]] size_t ShownLineCount(float boxHeight, float lineHeight) const;

  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool richText_ = true;
};

// A coloured outline drawn around the graphic on the same object.
class Outline : public PassiveBehaviour {
 public:
  [[nodiscard]] Color EffectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  [[nodiscard]] Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
  [[nodiscard]] bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Outline>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine::ui
