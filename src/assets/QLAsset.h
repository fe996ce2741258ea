#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resource.h"

// The main object of a single-asset bundle read from the raw folders: on this
// platform the bundle file's bytes as they are. Owned by AssetManager's cache.
class QLBundleAsset final : public engine::Resource {
 public:
  QLBundleAsset(std::string key, std::vector<uint8_t> bytes) : engine::Resource(std::move(key)), bytes_(std::move(bytes)) {}
  [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// One object in AssetManager's cache. A static entry survives a release that
// is not forced. The object is either owned here (a bundle's main object) or
// borrowed from the engine's resource cache, which keeps it for the run.
class QLAsset {
 public:
  QLAsset(bool isStatic, std::shared_ptr<const engine::Resource> object)
      : isStatic(isStatic), object(std::move(object)) {}

  void Unload() {
    object.reset();
    isStatic = false;
  }

  bool isStatic = false;
  std::shared_ptr<const engine::Resource> object;
};
