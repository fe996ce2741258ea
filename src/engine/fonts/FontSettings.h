#pragma once

#include <filesystem>

namespace engine::fonts {

// Which font file draws and measures every text. The game's texts are
// Chinese, so the default is the CJK font of the Debian package
// fonts-wqy-microhei.
struct FontSettings {
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::filesystem::path file = kDefaultFile;
  int face = 0;
};

}  // namespace engine::fonts
