#pragma once

#include <filesystem>
#include <string>

#include "engine/Resource.h"

namespace engine {

// A picture loaded by path: a PNG file and its size in pixels. Owned by the
// resource cache for the run. Drawing a sprite whose file is empty draws a
// tinted placeholder box with its name instead.
class Sprite final : public Resource {
 public:
  Sprite(std::string path, std::string name, std::filesystem::path file, int width, int height)
      : Resource(std::move(path)), name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  [[nodiscard]] bool IsPlaceholder() const { return file_.empty(); }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  int width_;
  int height_;
};

}  // namespace engine
