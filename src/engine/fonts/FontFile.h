#pragma once

#include <memory>
#include <string>

#include "engine/fonts/FontSettings.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine::fonts {

// One face of a font file opened with FreeType, its Unicode character map
// chosen as SDL_ttf chooses it (UCS-4 first, then the first Unicode map), so
// texts map to the glyphs the drawn texts show. The file is read, not mapped:
// a CJK font is megabytes, and mapped, every glyph looked at would keep its
// neighbours' pages resident too. Not copyable; main thread.
class FontFile {
 public:
  // nullptr with the reason in error when the file is missing or unreadable.
  [[nodiscard]] static std::unique_ptr<FontFile> Open(const FontSettings& settings, std::string& error);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  [[nodiscard]] FT_FaceRec_* Face() const { return face_; }

 private:
  struct Reader;
  FontFile();

  std::unique_ptr<Reader> reader_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

// Why the file cannot be used, or empty when it can (it is opened and closed
// again).
[[nodiscard]] std::string ProbeFontFile(const FontSettings& settings);

}  // namespace engine::fonts
