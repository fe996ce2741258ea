#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fonts/FontSettings.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"

namespace engine::sdl {

using fonts::FontSettings;

// One font file opened at the pixel sizes asked for, each size opened once
// and kept (about 300 KB each: SDL_ttf gives every size a face of its own).
// The file is checked when the set is made, without SDL; SDL_ttf starts at
// the first size asked for, so a run that never draws a text never loads it.
// A missing or unreadable file is reported once, clearly, and then every
// lookup answers nullptr so texts are skipped rather than the game stopped.
// Owned by the renderer; main thread.
class FontSet {
 public:
  explicit FontSet(FontSettings settings);

  // True when the file could be opened.
  [[nodiscard]] bool Ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] const FontSettings& Settings() const { return settings_; }
  // The font at a pixel size (clamped to 1..kMaxSize); nullptr when unusable.
  [[nodiscard]] TTF_Font* At(int pixelSize);

  static constexpr int kMaxSize = 512;
  // A size the file can be opened at (for tests).
  static constexpr int kProbeSize = 16;
  // How many sizes are open (for tests).
  [[nodiscard]] size_t OpenSizes() const { return fonts_.size(); }

 private:
  FontSettings settings_;
  std::string error_;
  std::unique_ptr<TtfLibrary> ttf_;
  std::map<int, UniqueFont> fonts_;
};

}  // namespace engine::sdl
