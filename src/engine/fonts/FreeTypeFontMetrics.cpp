#include "engine/fonts/FreeTypeFontMetrics.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/fonts/FontFile.h"
#include "engine/fonts/FontLibraries.h"

namespace engine::fonts {
namespace {

// FreeType's 26.6 fixed point to whole pixels.
int Floor26(long value) { return static_cast<int>((value & -64) / 64); }
int Ceil26(long value) { return Floor26(value + 63); }

// Glyphs are loaded hinted for the normal (grey) target, as they are drawn.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

}  // namespace

FreeTypeFontMetrics::FreeTypeFontMetrics(FontSettings settings) : settings_(std::move(settings)) {}

FreeTypeFontMetrics::~FreeTypeFontMetrics() {
  if (buffer_) hb_buffer_destroy(buffer_);
  if (shaper_) hb_font_destroy(shaper_);
  // The sizes go with the face.
}

bool FreeTypeFontMetrics::Ok() const { return Open(); }

bool FreeTypeFontMetrics::Open() const {
  if (tried_) return file_ != nullptr;
  tried_ = true;
  std::string error;
  file_ = FontFile::Open(settings_, error);
  if (!file_) Log::Warning(error + "; texts are measured by a stand-in");
  return file_ != nullptr;
}

FreeTypeFontMetrics::Size* FreeTypeFontMetrics::At(int fontSize) const {
  if (!Open()) return nullptr;
  fontSize = std::clamp(fontSize, 1, kMaxSize);
  if (auto it = sizes_.find(fontSize); it != sizes_.end()) {
    return it->second.size && Activate(it->second) ? &it->second : nullptr;
  }
  // A size that cannot be set is remembered as such, so it is tried once.
  Size& made = sizes_[fontSize];
  FT_Face face = file_->Face();
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0 || FT_Activate_Size(size) != 0) return nullptr;
  active_ = nullptr;
  if (FT_IS_SCALABLE(face)) {
    // 72 dots an inch: a point is a pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(fontSize) * 64, 0, 0) != 0) return nullptr;
    made.lineSkip = Ceil26(FT_MulFix(face->height, face->size->metrics.y_scale));
  } else {
    // A bitmap font: the size picks one of its fixed sizes.
    if (face->num_fixed_sizes <= 0 || FT_Select_Size(face, std::min(fontSize, face->num_fixed_sizes - 1)) != 0) {
      return nullptr;
    }
    made.lineSkip = Ceil26(face->size->metrics.height);
  }
  made.size = size;
  if (!shaper_) {
    shaper_ = hb_ft_font_create(face, nullptr);
    buffer_ = hb_buffer_create();
    hb_ft_font_set_load_flags(shaper_, kLoadFlags);
  }
  return Activate(made) ? &made : nullptr;
}

bool FreeTypeFontMetrics::Activate(Size& size) const {
  if (active_ == &size) return true;
  if (FT_Activate_Size(size.size) != 0) return false;
  // The shaper reads its scale from the face's size.
  hb_ft_font_changed(shaper_);
  active_ = &size;
  return true;
}

bool FreeTypeFontMetrics::BoxOf(Size& size, uint32_t glyph, GlyphBox& box) const {
  if (auto it = size.boxes.find(glyph); it != size.boxes.end()) {
    box = it->second;
    return true;
  }
  FT_Face face = file_->Face();
  if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  box = {slot->bitmap_left, static_cast<int>(slot->bitmap.width)};
  if (slot->bitmap_left == 0 && slot->bitmap_top == 0 && slot->bitmap.rows == 0 && slot->bitmap.width == 0) {
    // No box preset (an empty glyph, or an older FreeType): from the outline.
    const FT_Glyph_Metrics& metrics = slot->metrics;
    const int left = Floor26(metrics.horiBearingX);
    box = {left, Ceil26(metrics.horiBearingX + metrics.width) - left};
  }
  if (size.boxes.size() >= kMaxGlyphsPerSize) size.boxes.clear();
  size.boxes.emplace(glyph, box);
  return true;
}

float FreeTypeFontMetrics::LineWidth(std::string_view utf8, int fontSize) const {
  // Texts are handed on as C strings: nothing past a NUL is drawn.
  utf8 = utf8.substr(0, utf8.find('\0'));
  if (utf8.empty()) return 0;
  Size* size = At(fontSize);
  if (!size) return fallback_.LineWidth(utf8, fontSize);

  hb_buffer_clear_contents(buffer_);
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, HB_SCRIPT_UNKNOWN);
  hb_buffer_guess_segment_properties(buffer_);
  hb_buffer_add_utf8(buffer_, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(shaper_, buffer_, &kerning, 1);
  unsigned int count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);

  // The box of every glyph's pixels from the pen at 0, the pen's end included
  // (a line of spaces is as wide as its advances).
  long pen = 0;
  int left = 0;
  int right = 0;
  for (unsigned int i = 0; i < count; ++i) {
    GlyphBox box;
    if (!BoxOf(*size, glyphs[i].codepoint, box)) return fallback_.LineWidth(utf8, fontSize);
    const int x = Floor26(pen + positions[i].x_offset) + box.left;
    left = std::min(left, x);
    right = std::max(right, x + box.width);
    pen += positions[i].x_advance;
  }
  right = std::max(right, Floor26(pen));
  return static_cast<float>(right - left);
}

float FreeTypeFontMetrics::LineHeight(int fontSize) const {
  const Size* size = At(fontSize);
  return size ? static_cast<float>(size->lineSkip) : fallback_.LineHeight(fontSize);
}

}  // namespace engine::fonts
