#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Resource.h"

namespace engine {

// Where a sprite's picture lies in its file, in pixels from the file's top
// left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A picture loaded by path: a PNG file, or one frame of a sprite sheet (a
// PNG file that many sprites share, so it becomes one texture), and its size
// in pixels. Owned by the resource cache for the run. Drawing a sprite whose
// file is empty draws a tinted placeholder box with its name instead.
class Sprite final : public Resource {
 public:
  // The whole file.
  Sprite(std::string path, std::string name, std::filesystem::path file, int width, int height)
      : Sprite(std::move(path), std::move(name), SharedFile(std::move(file)), {0, 0, width, height}, width, height) {}
  // One frame of a file of fileWidth by fileHeight pixels.
  Sprite(std::string path, std::string name, std::filesystem::path file, PixelRect frame, int fileWidth,
         int fileHeight)
      : Sprite(std::move(path), std::move(name), SharedFile(std::move(file)), frame, fileWidth, fileHeight) {}
  // One frame of a file that the other frames of its sheet share: the path
  // is held once for the sheet, not once for each sprite.
  Sprite(std::string path, std::string name, std::shared_ptr<const std::filesystem::path> file, PixelRect frame,
         int fileWidth, int fileHeight)
      : Resource(std::move(path)),
        name_(std::move(name)),
        file_(std::move(file)),
        frame_(frame),
        fileWidth_(fileWidth),
        fileHeight_(fileHeight) {}

  // A file path to share between sprites; nullptr for none.
  [[nodiscard]] static std::shared_ptr<const std::filesystem::path> SharedFile(std::filesystem::path file) {
    if (file.empty()) return nullptr;
    return std::make_shared<const std::filesystem::path>(std::move(file));
  }

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::filesystem::path& File() const {
    static const std::filesystem::path kNone;
    return file_ ? *file_ : kNone;
  }
  [[nodiscard]] bool IsPlaceholder() const { return !file_; }
  [[nodiscard]] int Width() const { return frame_.width; }
  [[nodiscard]] int Height() const { return frame_.height; }
  [[nodiscard]] const PixelRect& Frame() const { return frame_; }
  [[nodiscard]] int FileWidth() const { return fileWidth_; }
  [[nodiscard]] int FileHeight() const { return fileHeight_; }
  [[nodiscard]] bool IsWholeFile() const {
    return frame_.x == 0 && frame_.y == 0 && frame_.width == fileWidth_ && frame_.height == fileHeight_;
  }

 private:
  std::string name_;
  std::shared_ptr<const std::filesystem::path> file_;
  PixelRect frame_;
  int fileWidth_;
  int fileHeight_;
};

}  // namespace engine
