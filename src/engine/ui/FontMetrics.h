#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::ui {

// How big text is drawn, in canvas units, for layout (preferred sizes, line
// wrapping). The renderer installs metrics from its real font; until then, and
// in every headless test, the deterministic fake answers. Main thread only.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Width of one line of plain text (no tags, no line breaks).
  [[nodiscard]] virtual float LineWidth(std::string_view utf8, int fontSize) const = 0;
  // Distance from one baseline to the next at line spacing 1.
  [[nodiscard]] virtual float LineHeight(int fontSize) const = 0;

  [[nodiscard]] static const FontMetrics& Current();
  // nullptr puts the fake back.
  static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);
  // Moves on with every SetCurrent, from 1: what was measured before is out
  // of date.
  [[nodiscard]] static uint64_t Generation();
};

// Fixed advances: half the font size for narrow characters, the whole font size
// for wide (CJK) ones; a line is the font size high. Easy to reckon in tests.
class FakeFontMetrics final : public FontMetrics {
 public:
  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override;
  [[nodiscard]] float LineHeight(int fontSize) const override;
  [[nodiscard]] static float Advance(char32_t codePoint, int fontSize);
};

}  // namespace engine::ui
