#pragma once

#include <memory>

#include "engine/ui/FontMetrics.h"

namespace engine::sdl {

class FontSet;

// Font metrics measured with the real font, so the layout of a windowed run
// matches the drawn glyphs. A canvas unit is measured as one pixel of the font
// at that size. Without a usable font it answers like the fake, so layout still
// works. Installed by the client (FontMetrics::SetCurrent); tests keep the
// fake. Main thread.
class TtfFontMetrics final : public ui::FontMetrics {
 public:
  explicit TtfFontMetrics(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}
  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override;
  [[nodiscard]] float LineHeight(int fontSize) const override;

 private:
  std::shared_ptr<FontSet> fonts_;
  ui::FakeFontMetrics fallback_;
};

}  // namespace engine::sdl
