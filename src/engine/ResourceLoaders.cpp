#include "engine/ResourceLoaders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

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
  return root / std::filesystem::path(path + extension);
}

uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

std::unique_ptr<Resource> TemplateLoader::Load(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = FileFor(root, path, ".json");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  return Template::FromFile(path, file);
}

std::unique_ptr<Resource> SpriteLoader::Load(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = FileFor(root, path, ".png");
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  // Signature (8 bytes), IHDR length and type (8), then width and height.
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
      std::string(reinterpret_cast<const char*>(header.data()) + 12, 4) != "IHDR") {
    Log::Warning(file.string() + ": not a PNG file");
    return nullptr;
  }
  const uint32_t width = BigEndian32(header.data() + 16);
  const uint32_t height = BigEndian32(header.data() + 20);
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    Log::Warning(file.string() + ": bad picture size");
    return nullptr;
  }
  return std::make_unique<Sprite>(path, LastStep(path), file, static_cast<int>(width), static_cast<int>(height));
}

std::unique_ptr<Resource> AudioClipLoader::Load(const std::filesystem::path& root, const std::string& path) {
  for (const std::string& extension : Extensions()) {
    const std::filesystem::path file = FileFor(root, path, extension.c_str());
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return std::make_unique<AudioClip>(path, LastStep(path), file);
  }
  return nullptr;
}

std::unique_ptr<Resource> MaterialLoader::Load(const std::filesystem::path&, const std::string& path) {
  std::string name = LastStep(path);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "grey" || name == "gray") return std::make_unique<Material>(path, RenderState::Grey);
  if (name == "white") return std::make_unique<Material>(path, RenderState::White);
  return nullptr;
}

}  // namespace engine::detail
