#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/Singleton.h"
#include "engine/Handle.h"
#include "engine/Resource.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

class SpriteMap;
namespace engine {
class Sprite;
}

// The resource cache every feature loads through: a path is loaded once and
// kept for the run, also when nothing was found there (one path, one entry,
// whatever type asked first). It also keeps the sprite atlases by type, warms
// the cache with the music clips at start-up, and owns the client's own folder
// inside the persistent data folder, where "Log.txt" lives. Made on first use
// under "Singleton"; main thread.
class ResourceManager : public Singleton<ResourceManager> {
 public:
  static inline const std::vector<std::string> listBGM{
      "bgm_story_Battle", "bgm_story_Default", "bgm_story_Explorer", "bgm_story_Secret", "bgm_ui_Dispatch",
      "bgm_ui_Explorer",  "bgm_ui_Fight01",    "bgm_ui_Fight02",     "bgm_ui_InExplorer", "bgm_ui_Login",
      "bgm_ui_Main",      "bgm_ui_Night",      "bgm_ui_Story"};

  // The application identifier (package name) naming the client's folder;
  // set by the application before the manager is made.
  static void SetApplicationIdentifier(std::string identifier);
  [[nodiscard]] static const std::string& ApplicationIdentifier();

  void Initialize() override;
  void ResetData() override;
  void Release() override;

  // The cached resource at path as a T; nothing when the path holds nothing
  // or a resource of another type.
  template <typename T>
  [[nodiscard]] const T* Load(const std::string& path) {
    if (auto found = dicCacheLoad.find(path); found != dicCacheLoad.end()) {
      return dynamic_cast<const T*>(found->second);
    }
    const T* loaded = engine::Resources::Load<T>(path);
    dicCacheLoad.emplace(path, loaded);
    if constexpr (std::is_same_v<T, engine::Sprite>) {
      if (!loaded) NoteMissingSprite(path);
    }
    return loaded;
  }

  [[nodiscard]] const engine::Sprite* GetSprite(const std::string& type, std::string_view name);
  // The pictures asked for and not found, each once, in the order first
  // asked: "<atlas type>/<name>" for atlas sprites (an empty name too), the
  // path for pictures loaded by path. Kept quietly (a missing picture is not logged), for
  // checks of what the screens lack.
  [[nodiscard]] const std::vector<std::string>& MissingSprites() const { return missingSprites_; }
  void LoadSprites(const std::string& type);
  // Starts the music warm-up: one clip per frame.
  void PreLoadSprite();

  [[nodiscard]] std::string GetPersistentDataPath(std::string_view path) const;
  void DeleteFile(std::string_view fileName);
  void CreatePersistentPath();
  void Clear();

  // Ends with "/", "/" as the only separator.
  std::string PersistentDataPathRoot;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine PreLoad();
  void NoteMissingSprite(std::string what);

  static inline std::unordered_map<std::string, const engine::Resource*> dicCacheLoad;
  std::map<std::string, engine::Handle<SpriteMap>> sprites;
  std::vector<std::string> missingSprites_;
};
