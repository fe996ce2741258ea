#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The base of everything loaded by path (templates, sprites, materials,
// audio clips). The resource cache owns each loaded resource for the whole
// run; callers get plain pointers that stay valid until the engine ends.
class Resource {
 public:
  explicit Resource(std::string path) : path_(std::move(path)) {}
  virtual ~Resource() = default;
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  // The path it was loaded by, relative to the resource folder and without
  // file extension ("UI/Window/UIRoot").
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Loads one type of resource. The cache calls it once per path (a miss is
// cached too) with the resource folder and the checked relative path; it
// returns nullptr when there is nothing to load, and logs why when the data
// is bad. Later layers may install their own loader for a type (the asset
// layer for sprites, the audio backend for clips).
class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  [[nodiscard]] virtual std::unique_ptr<Resource> Load(const std::filesystem::path& root, const std::string& path) = 0;
  // File extensions this loader reads (".json"), for loading a whole folder.
  [[nodiscard]] virtual std::vector<std::string> Extensions() const { return {}; }
};

}  // namespace engine
