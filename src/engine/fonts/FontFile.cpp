/*
 * Opens a font face through FreeType, which fetches bytes from an open descriptor on request
 * instead of having the whole file loaded first. Open prepares the stream, the library, the face
 * and the character map in turn; a failure fills error and returns nullptr, and the destructor
 * releases whatever was already made.
 */
#include "engine/fonts/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "engine/fonts/FontLibraries.h"

namespace engine::fonts {
namespace {

// In the OpenType character map table this pair marks full Unicode, including characters beyond
// U+FFFF.
bool IsUcs4(const FT_CharMapRec_& map) { return map.platform_id == 3 && map.encoding_id == 10; }

bool IsUnicode(const FT_CharMapRec_& map) {
  return (map.platform_id == 3 && (map.encoding_id == 1 || map.encoding_id == 0)) ||
         (map.platform_id == 2 && map.encoding_id == 1) || map.platform_id == 0;
}

// Two passes make a full Unicode map win even when a narrower one comes earlier in the list.
void ChooseCharacterMap(FT_Face face) {
  FT_CharMap found = nullptr;
  for (int i = 0; i < face->num_charmaps && !found; ++i) {
    if (IsUcs4(*face->charmaps[i])) found = face->charmaps[i];
  }
  for (int i = 0; i < face->num_charmaps && !found; ++i) {
    if (IsUnicode(*face->charmaps[i])) found = face->charmaps[i];
  }
  // When this fails the face keeps the map FreeType chose.
  if (found) (void)FT_Set_Charmap(face, found);
}

}  // namespace

// The file as FreeType reads it: the bytes asked for, where they lie.
struct FontFile::Reader {
  FT_StreamRec stream{};
  int fd = -1;

  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // A count of 0 only moves the position, which pread does not need.
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // pread may deliver less than asked, so it is repeated until done. End of file or an error
    // stops the loop, and the short count tells FreeType.
    while (done < count) {
      const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
      if (got <= 0) break;
      done += static_cast<unsigned long>(got);
    }
    return done;
  }
  // Closed by the file, after the face.
  static void Close(FT_Stream) {}

  ~Reader() {
    if (fd >= 0) ::close(fd);
  }
};

FontFile::FontFile() : reader_(std::make_unique<Reader>()) {}

std::unique_ptr<FontFile> FontFile::Open(const FontSettings& settings, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(settings.file, ignored)) {
    error = "no font file at " + settings.file.string() +
            " (install the package fonts-wqy-microhei or pass --font FILE)";
    return nullptr;
  }
  std::unique_ptr<FontFile> file(new FontFile());
  Reader& reader = *file->reader_;
  reader.fd = ::open(settings.file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (reader.fd < 0 || ::fstat(reader.fd, &status) != 0) {
    error = "cannot read the font " + settings.file.string();
    return nullptr;
  }
  reader.stream.size = static_cast<unsigned long>(status.st_size);
  reader.stream.descriptor.value = reader.fd;
  reader.stream.read = &Reader::Read;
  reader.stream.close = &Reader::Close;
  if (FT_Init_FreeType(&file->library_) != 0) {
    file->library_ = nullptr;
    error = "FreeType did not start";
    return nullptr;
  }
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &reader.stream;
  if (FT_Open_Face(file->library_, &args, settings.face, &file->face_) != 0 || !file->face_) {
    // Cleared so that the destructor does not release a face that was never opened.
    file->face_ = nullptr;
    error = "cannot open the font " + settings.file.string() + " face " + std::to_string(settings.face);
    return nullptr;
  }
  ChooseCharacterMap(file->face_);
  return file;
}

// The face goes before its library. The reader, a member, is destroyed after this body, so the
// descriptor stays open until FreeType is finished.
FontFile::~FontFile() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

// An empty result means the font opened; the file itself is closed again at once.
std::string ProbeFontFile(const FontSettings& settings) {
  std::string error;
  (void)FontFile::Open(settings, error);
  return error;
}

}  // namespace engine::fonts
