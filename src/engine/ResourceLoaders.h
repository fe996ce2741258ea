#pragma once

#include "engine/Resource.h"

namespace engine::detail {

// The loaders the resource cache starts with. Engine-internal.
class TemplateLoader final : public ResourceLoader {
 public:
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".json"}; }
};

// PNG files; the size is read from the file's header.
class SpriteLoader final : public ResourceLoader {
 public:
  std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) override;
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".png"}; }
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
