/*
 * Finds the loader for a resource type, runs it at most once per cached path and hands out plain
 * pointers to the results. Two stores work together: cache_ maps type and path to a pointer, with
 * nullptr for a miss, while owned_ holds the objects themselves. Emptying cache_ therefore forces
 * new loads without destroying what callers already hold; only Release destroys a single resource
 * early. The Resources functions forward to the current engine's cache.
 */
#include "engine/Resources.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ResourceLoaders.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace engine {

ResourceCache::ResourceCache() {
  loaders_[typeid(Template)] = std::make_unique<detail::TemplateLoader>();
  loaders_[typeid(Sprite)] = std::make_unique<detail::SpriteLoader>();
  loaders_[typeid(AudioClip)] = std::make_unique<detail::AudioClipLoader>();
  loaders_[typeid(Material)] = std::make_unique<detail::MaterialLoader>();
}

ResourceCache::~ResourceCache() = default;

void ResourceCache::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Only the lookups are dropped, since they belong to the old folder. Resources already handed
  // out stay alive in owned_.
  cache_.clear();
}

void ResourceCache::SetLoader(std::type_index type, std::unique_ptr<ResourceLoader> loader) {
  loaders_[type] = std::move(loader);
  // Forgets this type's results, misses included, so the next request reaches the new loader.
  std::erase_if(cache_, [&](const auto& entry) { return entry.first.first == type; });
}

bool ResourceCache::IsSafePath(std::string_view path) {
  // The empty path stands for the resource folder itself, which LoadAll accepts; Load refuses it
  // separately.
  if (path.empty()) return true;
  if (path.front() == '/' || path.front() == '\\' || path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    // Only a whole step of ".." is refused: "a/../b" fails, while "a..b" passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

const Resource* ResourceCache::Load(std::type_index type, std::string_view path) {
  auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const Resource* result = nullptr;
  auto loader = loaders_.find(type);
  if (!IsSafePath(path) || path.empty()) {
    Log::Warning("resource path refused: \"" + std::string(path) + "\"");
  } else if (loader == loaders_.end() || !loader->second) {
    Log::Error("no loader for the resource type of " + std::string(path));
  } else {
    std::unique_ptr<Resource> loaded = loader->second->Load(root_, key.second);
    if (loaded) {
      result = loaded.get();
      owned_.push_back(std::move(loaded));
    }
  }
  // Misses and refusals are stored too, so a repeated request returns nullptr without searching or
  // logging again. The key is moved only here, after the loader has used its path.
  cache_.emplace(std::move(key), result);
  return result;
}

std::vector<const Resource*> ResourceCache::LoadAll(std::type_index type, std::string_view folder) {
  std::vector<const Resource*> result;
  auto loader = loaders_.find(type);
  if (!IsSafePath(folder) || loader == loaders_.end() || !loader->second) return result;
  const std::vector<std::string> extensions = loader->second->Extensions();
  const std::filesystem::path base = root_ / std::filesystem::path(std::string(folder));
  std::error_code error;
  if (!std::filesystem::is_directory(base, error)) return result;
  std::vector<std::string> paths;
  // The build's resource folder links to the source folders beside what the
  // build makes itself: follow those links.
  for (auto it = std::filesystem::recursive_directory_iterator(
           base, std::filesystem::directory_options::follow_directory_symlink, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string extension = it->path().extension().string();
    // A loader that names no extensions, such as the one for materials, matches nothing here, so
    // its folders give an empty list.
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    std::filesystem::path relative = std::filesystem::relative(it->path(), root_, error);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also brings equal
  // paths together for unique: "a.ogg" and "a.wav" both become "a" and load once.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& path : paths) {
    if (const Resource* resource = Load(type, path)) result.push_back(resource);
  }
  return result;
}

void ResourceCache::Clear() { cache_.clear(); }

// Destroys the resource, so callers must have dropped their pointers to it. For a cached miss only
// the entry goes, and the path can be tried again. After Clear or SetRoot the entry is no longer
// found, and the object stays in owned_.
void ResourceCache::Release(std::type_index type, std::string_view path) {
  const auto found = cache_.find(std::make_pair(type, std::string(path)));
  if (found == cache_.end()) return;
  const Resource* resource = found->second;
  cache_.erase(found);
  std::erase_if(owned_, [resource](const std::unique_ptr<Resource>& held) { return held.get() == resource; });
}

const Resource* Resources::LoadByType(std::type_index type, std::string_view path) {
  return Engine::Current().Cache().Load(type, path);
}

std::vector<const Resource*> Resources::LoadAllByType(std::type_index type, std::string_view folder) {
  return Engine::Current().Cache().LoadAll(type, folder);
}

void Resources::ReleaseByType(std::type_index type, std::string_view path) { Engine::Current().Cache().Release(type, path); }

}  // namespace engine
