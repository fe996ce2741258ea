/*
 * Measures text with the font of the requested size, and falls back to the fake metrics when there
 * is no font or measuring fails.
 */
#include "engine/sdl/TtfFontMetrics.h"

#include <string>

#include "engine/sdl/FontSet.h"

namespace engine::sdl {

float TtfFontMetrics::LineWidth(std::string_view utf8, int fontSize) const {
  if (utf8.empty()) return 0;
  TTF_Font* font = fonts_->At(fontSize);
  int width = 0;
  int height = 0;
  // The view need not end in a null character, so it is copied into a string for SDL_ttf.
  if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) != 0) {
    return fallback_.LineWidth(utf8, fontSize);
  }
  return static_cast<float>(width);
}

float TtfFontMetrics::LineHeight(int fontSize) const {
  TTF_Font* font = fonts_->At(fontSize);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : fallback_.LineHeight(fontSize);
}

}  // namespace engine::sdl
