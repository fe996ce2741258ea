#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Resource.h"

namespace testsupport {

// Every clip path gives a clip, so the null audio device shows what played.
class AnyClips final : public engine::ResourceLoader {
 public:
  std::unique_ptr<engine::Resource> Load(const std::filesystem::path& root, const std::string& path) override {
    return std::make_unique<engine::AudioClip>(path, path.substr(path.find_last_of('/') + 1), root / path);
  }
};

}  // namespace testsupport
