/*
 * Serves sprites and other resources from caches and looks after the client's own folder.
 * GetSprite loads an atlas on the first request for its type, through LoadSprites, and keeps a
 * handle to the SpriteMap of the copy. Initialize has to run first: it registers the component the
 * atlases need, then sets the root path on which the folder, the log and the file methods depend.
 */
#include "assets/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Debuger.h"
#include "app/FileUtil.h"
#include "app/PathHelper.h"
#include "app/SingletonDefinition.h"
#include "assets/SpriteMap.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

template class Singleton<ResourceManager>;

namespace {

// Built on the first call, so it is ready however early it is asked for. Initialize reads it once;
// a later change does not move the root path.
std::string& IdentifierSlot() {
  static std::string identifier = PathHelper::kApplicationIdentifier;
  return identifier;
}

}  // namespace

void ResourceManager::SetApplicationIdentifier(std::string identifier) { IdentifierSlot() = std::move(identifier); }

const std::string& ResourceManager::ApplicationIdentifier() { return IdentifierSlot(); }

void ResourceManager::Initialize() {
  Singleton::Initialize();
  // A new manager belongs to a new engine, whose resources the old entries
  // do not point at.
  dicCacheLoad.clear();
  // The atlas templates name this component.
  engine::ComponentRegistry& registry = engine::Engine::Current().Components();
  // The engine may already know the component from an earlier manager.
  if (!registry.Contains("SpriteMap")) registry.Register<SpriteMap>("SpriteMap");
  PersistentDataPathRoot = PathHelper::GetPathFromPersistentPath(ApplicationIdentifier());
  CreatePersistentPath();
  Debuger::SetLogFolder(PersistentDataPathRoot);
}

void ResourceManager::ResetData() { Singleton::ResetData(); }

void ResourceManager::Release() {
  Clear();
  Singleton::Release();
}

void ResourceManager::OnDestroy() {
  // The cache is static and would otherwise outlive this object.
  dicCacheLoad.clear();
  OnDestory();
}

// A type whose template is not found gets no entry, so the next request tries to load it again.
const engine::Sprite* ResourceManager::GetSprite(const std::string& type, std::string_view name) {
  if (!sprites.contains(type)) LoadSprites(type);
  auto found = sprites.find(type);
  const SpriteMap* map = found == sprites.end() ? nullptr : found->second.Get();
  const engine::Sprite* sprite = map ? map->GetSprite(name) : nullptr;
  // An empty name is noted too: a row without its picture's name shows none.
  if (!sprite) NoteMissingSprite(type + "/" + std::string(name));
  return sprite;
}

void ResourceManager::NoteMissingSprite(std::string what) {
  // Names come from tables and server records; a list for checks needs no more.
  static constexpr size_t kMostNoted = 1000;
  if (missingSprites_.size() >= kMostNoted) return;
  if (std::find(missingSprites_.begin(), missingSprites_.end(), what) != missingSprites_.end()) return;
  missingSprites_.push_back(std::move(what));
}

void ResourceManager::LoadSprites(const std::string& type) {
  const auto* atlas = engine::Resources::Load<engine::Template>("Art/Atlas/" + type);
  if (!atlas) {
    Debuger::Log("资源不存在:" + type);
    return;
  }
  engine::GameObject& copy = engine::Instantiate(*atlas, &GetTransform());
  copy.SetName(type);
  SpriteMap* map = copy.GetComponent<SpriteMap>();
  if (!map) {
    Debuger::LogError("图集没有 SpriteMap:" + type);
    return;
  }
  sprites.emplace(type, map);
}

void ResourceManager::PreLoadSprite() { StartRoutine(PreLoad()); }

// The clips are dropped here because Load has already cached them; 13 names spread the work over
// 13 frames.
engine::Routine ResourceManager::PreLoad() {
  for (const std::string& name : listBGM) {
    (void)Load<engine::AudioClip>("Music/BGM/" + name);
    co_await engine::NextFrame();
  }
}

// Plain joining: the root brings the slash, so the path should not start with one.
std::string ResourceManager::GetPersistentDataPath(std::string_view path) const {
  return PersistentDataPathRoot + std::string(path);
}

void ResourceManager::DeleteFile(std::string_view fileName) {
  // Without a root the name would be taken below the working folder.
  if (PersistentDataPathRoot.empty()) return;
  const std::string path = GetPersistentDataPath(fileName);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  // A false result without an error means the file was already gone, which is no failure.
  if (!std::filesystem::remove(path, error) && error) {
    Debuger::LogException(std::system_error(error, "delete " + path));
  }
}

void ResourceManager::CreatePersistentPath() {
  std::error_code error;
  if (PersistentDataPathRoot.empty() || std::filesystem::is_directory(PersistentDataPathRoot, error)) return;
  if (auto status = FileUtil::EnsureFolder(PersistentDataPathRoot); !status) {
    Debuger::LogError("创建文件夹失败 " + PersistentDataPathRoot + ": " + status.Error());
  }
}

// Handles may point at atlases that no longer exist, so each is checked before its release. The
// list of missing sprites is kept.
void ResourceManager::Clear() {
  for (auto& [type, map] : sprites) {
    if (SpriteMap* live = map.Get()) live->Release();
  }
  sprites.clear();
  dicCacheLoad.clear();
}
