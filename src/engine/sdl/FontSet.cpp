/*
 * Opens and caches one SDL_ttf font per pixel size, behind an error text that doubles as the
 * on/off switch: once error_ is set, by the constructor's probe or by a failed SDL_ttf start, At
 * answers nullptr without trying again.
 */
#include "engine/sdl/FontSet.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/fonts/FontFile.h"

namespace engine::sdl {

FontSet::FontSet(FontSettings settings) : settings_(std::move(settings)) {
  // Probes the member, because the parameter has already been moved from.
  error_ = fonts::ProbeFontFile(settings_);
  if (!error_.empty()) {
    error_ += "; texts are not drawn";
    Log::Error(error_);
  }
}

TTF_Font* FontSet::At(int pixelSize) {
  if (!error_.empty()) return nullptr;
  if (!ttf_) {
    ttf_ = std::make_unique<TtfLibrary>();
    if (!ttf_->Ok()) {
      error_ = "SDL_ttf did not start; texts are not drawn";
      Log::Error(error_);
      return nullptr;
    }
  }
  // Clamped before the lookup, so requests for 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxSize);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
  UniqueFont font(TTF_OpenFontIndex(settings_.file.c_str(), pixelSize, settings_.face));
  if (!font) return nullptr;
  TTF_Font* raw = font.get();
  fonts_.emplace(pixelSize, std::move(font));
  return raw;
}

}  // namespace engine::sdl
