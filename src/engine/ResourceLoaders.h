#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/Resource.h"

namespace engine::detail {

// The loaders the resource cache starts with. Engine-internal.
class TemplateLoader final : public ResourceLoader {
 public:
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".json"}; }
};

// PNG files, and frames of sprite sheets. The sprite at "<folder>/<name>" is
// the file "<folder>/<name>.png"; without that file it is the frame <name> of
// the sheet of <folder>, described by "<folder>.sheet" (JSON):
//   {"pictures": ["sheet0.png", ...], "frames": {"<name>": [picture, x, y, w, h], ...}}
// with the pictures in <folder> and each frame's rectangle in pixels of its
// picture. Only sizes are read (a PNG's header), never pixels: a headless run
// decodes nothing. Each sheet is read once per resource folder; a bad one is
// logged and gives no sprites.
class SpriteLoader final : public ResourceLoader {
 public:
  SpriteLoader();
  ~SpriteLoader() override;
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".png"}; }

 private:
  struct Sheet;
  [[nodiscard]] const Sheet* SheetOf(const std::filesystem::path& root, const std::string& folder);

  std::map<std::pair<std::string, std::string>, std::unique_ptr<Sheet>> sheets_;
};

class AudioClipLoader final : public ResourceLoader {
 public:
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".ogg", ".wav", ".mp3"}; }
};

// The two render states by name (the last step of the path, any case).
class MaterialLoader final : public ResourceLoader {
 public:
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
};

}  // namespace engine::detail
