#pragma once

#include <filesystem>
#include <string>

#include "engine/Resource.h"

namespace engine {

// A sound loaded by path: its file (OGG, WAV or MP3). The name is the last
// part of the path, as the game looks clips up by name. Owned by the resource
// cache for the run.
class AudioClip final : public Resource {
 public:
  AudioClip(std::string path, std::string name, std::filesystem::path file)
      : Resource(std::move(path)), name_(std::move(name)), file_(std::move(file)) {}
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::filesystem::path& File() const { return file_; }

 private:
  std::string name_;
  std::filesystem::path file_;
};

}  // namespace engine
