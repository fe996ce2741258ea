#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Resource.h"

namespace engine {

// Everything loaded by path for the current engine, cached for the run: a
// path is loaded at most once per type, and a miss is cached too. Paths are
// relative to the resource folder, use "/" and no file extension; an absolute
// path or one with a ".." step is refused (logged, cached as a miss). Loaders
// ship for templates (<path>.json), sprites (<path>.png), audio clips
// (<path>.ogg / .wav / .mp3) and materials ("Material/Grey", "Material/White").
// Owned by the Engine; main thread.
class ResourceCache {
 public:
  ResourceCache();
  ~ResourceCache();

  void SetRoot(std::filesystem::path root);
  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  // Replaces the loader of type T (cached results of T are dropped).
  template <typename T>
  void SetLoader(std::unique_ptr<ResourceLoader> loader) {
    SetLoader(typeid(T), std::move(loader));
  }
  void SetLoader(std::type_index type, std::unique_ptr<ResourceLoader> loader);

  [[nodiscard]] const Resource* Load(std::type_index type, std::string_view path);
  // Every resource of the type below folder ("" is the whole resource folder),
  // subfolders included, in path order.
  [[nodiscard]] std::vector<const Resource*> LoadAll(std::type_index type, std::string_view folder);
  // Drops every cached result (what is loaded stays owned until the engine
  // ends, so pointers already handed out remain valid).
  void Clear();
  // Ends what was loaded under the path now: pointers handed out for it go
  // invalid, and a later Load reads it again. For what is loaded once to
  // build one thing that lives for the run (a window's template).
  void Release(std::type_index type, std::string_view path);

  // A path that may be loaded; false for absolute paths and ".." steps.
  [[nodiscard]] static bool IsSafePath(std::string_view path);

 private:
  std::filesystem::path root_;
  std::map<std::type_index, std::unique_ptr<ResourceLoader>> loaders_;
  std::map<std::pair<std::type_index, std::string>, const Resource*> cache_;
  std::vector<std::unique_ptr<Resource>> owned_;
};

// Loading through the current engine's cache, as the game calls it:
// `engine::Resources::Load<engine::Template>("UI/Window/UIRoot")`.
class Resources {
 public:
  template <typename T>
  [[nodiscard]] static const T* Load(std::string_view path) {
    return static_cast<const T*>(LoadByType(typeid(T), path));
  }
  // ResourceCache::Release.
  template <typename T>
  static void Release(std::string_view path) {
    ReleaseByType(typeid(T), path);
  }
  template <typename T>
  [[nodiscard]] static std::vector<const T*> LoadAll(std::string_view folder) {
    std::vector<const T*> result;
    for (const Resource* resource : LoadAllByType(typeid(T), folder)) result.push_back(static_cast<const T*>(resource));
    return result;
  }

 private:
  static const Resource* LoadByType(std::type_index type, std::string_view path);
  static std::vector<const Resource*> LoadAllByType(std::type_index type, std::string_view folder);
  static void ReleaseByType(std::type_index type, std::string_view path);
};

}  // namespace engine
