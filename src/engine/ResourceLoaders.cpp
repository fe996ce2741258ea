/*
 * Turns a resource folder and a relative path into a template, sprite, audio clip or material, or
 * into nullptr when there is none. Templates, sprites and clips are looked up as files with their
 * type's extension, while materials go by name alone. Sprites have a second route: without a PNG
 * of its own, a name is looked up in its folder's sheet, which SheetOf parses on the first request
 * and keeps in sheets_. A sheet is stored only once all its pictures and frames have passed their
 * checks.
 */
#include "engine/ResourceLoaders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace engine::detail {
namespace {

std::string LastStep(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::filesystem::path FileFor(const std::filesystem::path& root, const std::string& path, const char* extension) {
  // The extension is appended to the string, not swapped in, so a name with a dot keeps all its
  // parts: "a.b" becomes "a.b.png".
  return root / std::filesystem::path(path + extension);
}

uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The largest width or height accepted, in pixels. It also keeps both sizes well within int for
// the casts in ReadPngSize.
constexpr int kMaxPictureSide = 16384;

struct PngSize {
  int width = 0;
  int height = 0;
};

// The size from a PNG file's header; nothing (and a warning for a file that
// is there but no PNG or of a bad size) otherwise.
std::optional<PngSize> ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Signature (8 bytes), IHDR length and type (8), then width and height.
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The byte count is tested first, since a file shorter than 24 bytes leaves the rest of the
  // header zeroed.
  if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
      std::string(reinterpret_cast<const char*>(header.data()) + 12, 4) != "IHDR") {
    Log::Warning(file.string() + ": not a PNG file");
    return std::nullopt;
  }
  // The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type, and the
  // height follows at 20. PNG stores both with the high byte first.
  const uint32_t width = BigEndian32(header.data() + 16);
  const uint32_t height = BigEndian32(header.data() + 20);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    Log::Warning(file.string() + ": bad picture size");
    return std::nullopt;
  }
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

// A picture named by a sheet: one plain file name of its folder.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

struct SpriteLoader::Sheet {
  struct Picture {
    // One path object per picture, shared by the sprites made from its frames.
    std::shared_ptr<const std::filesystem::path> file;
    PngSize size;
  };
  std::vector<Picture> pictures;
  // Frame name -> picture index and rectangle.
  std::map<std::string, std::pair<size_t, PixelRect>, std::less<>> frames;
};

// Constructor and destructor are defined here, where Sheet is complete, because the map's
// unique_ptr must be able to delete it.
SpriteLoader::SpriteLoader() = default;
SpriteLoader::~SpriteLoader() = default;

const SpriteLoader::Sheet* SpriteLoader::SheetOf(const std::filesystem::path& root, const std::string& folder) {
  auto key = std::make_pair(root.string(), folder);
  if (auto found = sheets_.find(key); found != sheets_.end()) return found->second.get();
  // The empty slot goes into the map before anything is read, so a missing or refused sheet stays
  // there as nullptr and later requests neither open the file nor log again. The reference stays
  // valid because map entries do not move.
  std::unique_ptr<Sheet>& slot = sheets_[key];
  const std::filesystem::path index = root / std::filesystem::path(folder + ".sheet");
  std::ifstream in(index, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which fails the is_object
  // test below.
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  auto refuse = [&index](const std::string& why) {
    Log::Warning(index.string() + ": " + why + "; the sheet gives no sprites");
    return nullptr;
  };
  if (!json.is_object() || !json.contains("pictures") || !json["pictures"].is_array() || !json.contains("frames") ||
      !json["frames"].is_object()) {
    return refuse("not a sprite sheet");
  }
  auto sheet = std::make_unique<Sheet>();
  for (const auto& picture : json["pictures"]) {
    if (!picture.is_string() || !IsPlainFileName(picture.get<std::string>())) return refuse("a bad picture name");
    const std::filesystem::path file = root / std::filesystem::path(folder) / picture.get<std::string>();
    const std::optional<PngSize> size = ReadPngSize(file);
    // One unreadable picture refuses the whole sheet, even if no frame uses it.
    if (!size) return refuse("no picture " + file.string());
    sheet->pictures.push_back({Sprite::SharedFile(file), *size});
  }
  for (const auto& [name, frame] : json["frames"].items()) {
    if (!frame.is_array() || frame.size() != 5 ||
        !std::all_of(frame.begin(), frame.end(), [](const auto& n) { return n.is_number_integer(); })) {
      return refuse("a bad frame " + name);
    }
    const auto picture = frame[0].get<int64_t>();
    const auto x = frame[1].get<int64_t>(), y = frame[2].get<int64_t>();
    const auto w = frame[3].get<int64_t>(), h = frame[4].get<int64_t>();
    if (picture < 0 || picture >= static_cast<int64_t>(sheet->pictures.size())) return refuse("frame " + name + " names no picture");
    const PngSize size = sheet->pictures[static_cast<size_t>(picture)].size;
    // A frame may touch the picture's edge but not cross it: in a picture 256 wide, x 200 with w
    // 56 passes and w 57 is refused. Passing also means the four values fit the int casts below.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size.width || y + h > size.height) {
      return refuse("frame " + name + " lies outside its picture");
    }
    sheet->frames.emplace(name, std::make_pair(static_cast<size_t>(picture),
                                               PixelRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                                         static_cast<int>(h)}));
  }
  slot = std::move(sheet);
  return slot.get();
}

std::unique_ptr<Resource> TemplateLoader::Load(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = FileFor(root, path, ".json");
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing, so a missing
  // template is a quiet nullptr.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  return Template::FromFile(path, file);
}

std::unique_ptr<Resource> SpriteLoader::Load(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = FileFor(root, path, ".png");
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    const std::optional<PngSize> size = ReadPngSize(file);
    // An existing PNG decides the outcome: if its header is bad, the sheet is not tried as a
    // substitute.
    if (!size) return nullptr;
    return std::make_unique<Sprite>(path, LastStep(path), file, size->width, size->height);
  }
  const size_t slash = path.rfind('/');
  // A path without a folder has no sheet to belong to.
  if (slash == std::string::npos) return nullptr;
  const Sheet* sheet = SheetOf(root, path.substr(0, slash));
  if (!sheet) return nullptr;
  const std::string name = path.substr(slash + 1);
  const auto frame = sheet->frames.find(name);
  if (frame == sheet->frames.end()) return nullptr;
  const Sheet::Picture& picture = sheet->pictures[frame->second.first];
  return std::make_unique<Sprite>(path, name, picture.file, frame->second.second, picture.size.width,
                                  picture.size.height);
}

std::unique_ptr<Resource> AudioClipLoader::Load(const std::filesystem::path& root, const std::string& path) {
  // The order of Extensions is the order of preference: with both a .ogg and a .wav of the same
  // name, the .ogg is taken.
  for (const std::string& extension : Extensions()) {
    const std::filesystem::path file = FileFor(root, path, extension.c_str());
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return std::make_unique<AudioClip>(path, LastStep(path), file);
  }
  return nullptr;
}

// No file is touched, so the folder is ignored. A name other than grey, gray or white gives
// nullptr.
std::unique_ptr<Resource> MaterialLoader::Load(const std::filesystem::path&, const std::string& path) {
  std::string name = LastStep(path);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "grey" || name == "gray") return std::make_unique<Material>(path, RenderState::Grey);
  if (name == "white") return std::make_unique<Material>(path, RenderState::White);
  return nullptr;
}

}  // namespace engine::detail
