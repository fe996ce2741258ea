#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/fonts/FontSettings.h"
#include "engine/ui/FontMetrics.h"

struct FT_SizeRec_;
struct hb_buffer_t;
struct hb_font_t;

namespace engine::fonts {

class FontFile;

// Font metrics measured with FreeType and shaped with HarfBuzz the way
// SDL_ttf measures the texts it draws (TTF_SizeUTF8, TTF_FontLineSkip), so a
// run that never draws lays texts out exactly as a drawing one, without
// loading SDL. A canvas unit is one pixel of the font at that size. The font
// is opened at the first text measured; without a usable font it answers like
// the fake, so layout still works. Installed by the client
// (FontMetrics::SetCurrent); tests keep the fake. Main thread.
class FreeTypeFontMetrics final : public ui::FontMetrics {
 public:
  explicit FreeTypeFontMetrics(FontSettings settings);
  ~FreeTypeFontMetrics() override;
  FreeTypeFontMetrics(const FreeTypeFontMetrics&) = delete;
  FreeTypeFontMetrics& operator=(const FreeTypeFontMetrics&) = delete;

  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override;
  [[nodiscard]] float LineHeight(int fontSize) const override;

  // Opens the font if it is not open yet; false when it cannot be used.
  [[nodiscard]] bool Ok() const;
  // The sizes measured at so far (for tests).
  [[nodiscard]] size_t OpenSizes() const { return sizes_.size(); }

  // Pixel sizes are clamped to this, as the drawn fonts' are.
  static constexpr int kMaxSize = 512;
  // The glyph boxes kept per size before that size's are dropped and measured
  // anew: a screenful of texts uses a few hundred glyphs.
  static constexpr size_t kMaxGlyphsPerSize = 4096;

 private:
  // Where a glyph's pixels lie horizontally from its pen position.
  struct GlyphBox {
    int left = 0;
    int width = 0;
  };
  struct Size {
    FT_SizeRec_* size = nullptr;
    int lineSkip = 0;
    std::unordered_map<uint32_t, GlyphBox> boxes;
  };

  bool Open() const;
  Size* At(int fontSize) const;
  bool Activate(Size& size) const;
  bool BoxOf(Size& size, uint32_t glyph, GlyphBox& box) const;

  FontSettings settings_;
  ui::FakeFontMetrics fallback_;
  mutable bool tried_ = false;
  mutable std::unique_ptr<FontFile> file_;
  mutable hb_font_t* shaper_ = nullptr;
  mutable hb_buffer_t* buffer_ = nullptr;
  mutable std::map<int, Size> sizes_;
  mutable Size* active_ = nullptr;
};

}  // namespace engine::fonts
