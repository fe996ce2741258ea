#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"

namespace engine::sdl {

// Which font file draws every text. The game's texts are Chinese, so the
// default is the CJK font of the Debian package fonts-wqy-microhei.
struct FontSettings {
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::filesystem::path file = kDefaultFile;
  int face = 0;
};

// One font file opened at the pixel sizes asked for, each size opened once
// and kept (about 300 KB each: SDL_ttf gives every size a face of its own).
// A missing or unreadable file is reported once, clearly, and then every
// lookup answers nullptr so texts are skipped rather than the game stopped.
// Owned by the renderer (and shared with the font metrics); main thread.
class FontSet {
 public:
  explicit FontSet(FontSettings settings);

  // True when the file could be opened.
  [[nodiscard]] bool Ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& Error() const { return error_; }
  // The font at a pixel size (clamped to 1..kMaxSize); nullptr when unusable.
  [[nodiscard]] TTF_Font* At(int pixelSize);

  static constexpr int kMaxSize = 512;
  // The size the file is tried at when the set is made; not kept.
  static constexpr int kProbeSize = 16;
  // How many sizes are open (for tests).
  [[nodiscard]] size_t OpenSizes() const { return fonts_.size(); }

 private:
  TtfLibrary ttf_;
  FontSettings settings_;
  std::string error_;
  std::map<int, UniqueFont> fonts_;
};

}  // namespace engine::sdl
