#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Singleton.h"
#include "assets/QLAsset.h"
#include "assets/QLAssetCfg.h"
#include "assets/QLAssetLoader.h"
#include "assets/QLAssetRequest.h"
#include "platform/RealTimeClock.h"

namespace platform {
class WebClient;
}

// The registry of the data files known in this run (the manifest entries the
// data update registers), the host of the download and bundle-load routines,
// a queue of single-asset bundle loads read from the raw folders, and the
// cache of what they produced. Its data is class-wide; its component is made
// on first use under "Singleton" and polls the web client its downloads use
// once per frame. Main thread.
class AssetManager : public Singleton<AssetManager> {
 public:
  void Initialize() override;
  void ResetData() override;
  void Release() override;

  static void AddCfg(const QLAssetCfg& cfg);
  static void AddCfgs(const QLAssetCfgMap& map);
  static void SetCfg(const QLAssetCfgMap& map);
  [[nodiscard]] static const QLAssetCfg* GetCfg(std::string_view key);
  // Every key beginning with prefix, letter case ignored, in map order.
  [[nodiscard]] static std::vector<std::string> GetCategory(std::string_view prefix);
  static void ClearCfg();
  [[nodiscard]] static const QLAssetCfgMap& Cfgs() { return mAssetCfgMap; }

  static void Load(const std::string& key);
  static void Load(const std::string& key, bool isStatic);
  static void Load(const std::string& key, QLAssetRequest::HandleAction handle);
  static void Load(const std::string& key, QLAssetRequest::HandleAction handle, QLAssetRequest::CallbackAction callback);
  static void Load(const std::string& key, bool isStatic, QLAssetRequest::HandleAction handle,
                   QLAssetRequest::CallbackAction callback);
  [[nodiscard]] static bool IsLoadingOrLoaded(const std::string& key);
  [[nodiscard]] static std::optional<QLAssetRequest> NextRequest();
  [[nodiscard]] static int32_t GetRequestNum();
  [[nodiscard]] static bool IsNoRequest() { return GetRequestNum() == 0; }

  [[nodiscard]] static const engine::Resource* GetObject(const std::string& path, bool isStatic = false);
  template <typename T>
  [[nodiscard]] static const T* GetObject(const std::string& path, bool isStatic = false) {
    return dynamic_cast<const T*>(GetObject(path, isStatic));
  }
  [[nodiscard]] static bool ExistsObject(const std::string& key);
  static void ReleaseObject(const std::string& key, bool gc);
  static void Release(bool force, bool gc);
  // Caches every audio clip of the built-in resources as a static entry under
  // its name; a second clip of the same name is logged and left out.
  static void LoadAllSoundEffects();

  // The web client for downloads and bundle loads: the application's, when it
  // hands one over (not owned; nullptr takes it back), else one of the
  // manager's own. Either way the manager polls it once per frame.
  static void UseWebClient(platform::WebClient* client);
  // The clock the manager's own client times stalls on, read when that client
  // is made: the wall clock unless a test hands in its own (nullptr takes it
  // back). Not the engine's clock: a headless run steps that faster than
  // real time, and a download still arriving would time out.
  static void UseRealTimeClock(platform::RealTimeClock clock);
  [[nodiscard]] platform::WebClient& WebRequests();
  // Whether any manager's web client has a request out. Cheap: the managers
  // are known by their construction, not looked up in the scene.
  [[nodiscard]] static bool AnyWebRequestActive();

  AssetManager();
  ~AssetManager() override;

 protected:
  void Update() override;

 private:
  static inline QLAssetCfgMap mAssetCfgMap;
  static inline std::deque<QLAssetRequest> mRequestQueue;
  static inline std::shared_ptr<QLAssetLoader> mLoader;
  static inline std::unordered_map<std::string, QLAsset> mCache;
  static inline platform::WebClient* sharedClient_ = nullptr;
  static inline platform::RealTimeClock realTimeClock_;

  static inline std::vector<AssetManager*> live_;

  std::unique_ptr<platform::WebClient> ownClient_;
};
