#include "engine/sdl/FontSet.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {

FontSet::FontSet(FontSettings settings) : settings_(std::move(settings)) {
  std::error_code ignored;
  if (!ttf_.Ok()) {
    error_ = "SDL_ttf did not start";
  } else if (!std::filesystem::is_regular_file(settings_.file, ignored)) {
    error_ = "no font file at " + settings_.file.string() +
             " (install the package fonts-wqy-microhei or pass --font FILE); texts are not drawn";
  } else if (!UniqueFont(TTF_OpenFontIndex(settings_.file.c_str(), kProbeSize, settings_.face))) {
    // Only a probe: each open size holds about 300 KB of the face's tables,
    // so only the sizes texts use are kept.
    error_ = "cannot open the font " + settings_.file.string() + " face " + std::to_string(settings_.face) + ": " +
             TTF_GetError() + "; texts are not drawn";
  }
  if (!error_.empty()) Log::Error(error_);
}

TTF_Font* FontSet::At(int pixelSize) {
  if (!ttf_.Ok() || !error_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxSize);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
  UniqueFont font(TTF_OpenFontIndex(settings_.file.c_str(), pixelSize, settings_.face));
  if (!font) return nullptr;
  TTF_Font* raw = font.get();
  fonts_.emplace(pixelSize, std::move(font));
  return raw;
}

}  // namespace engine::sdl
