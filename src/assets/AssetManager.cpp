/*
 * Loads assets one at a time from a queue and keeps the results in a cache by key. Load only
 * queues a request; Update, run once a frame, hands the front one to the loader, and on a later
 * frame stores the finished asset, runs the request's callback and frees the loader. Lookups read
 * the cache alone and never start a load. Web traffic goes through one client, either shared from
 * outside or created by the manager on first use.
 */
#include "assets/AssetManager.h"

#include <algorithm>
#include <cctype>

#include "app/Debuger.h"
#include "app/SingletonDefinition.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "platform/WebClient.h"

template class Singleton<AssetManager>;

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, because std::equal reads as many characters of text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char can hold for non-ASCII
           // bytes.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Borrowed from the engine's cache, which keeps it for the run.
std::shared_ptr<const engine::Resource> Borrow(const engine::Resource* resource) {
  // The empty deleter lets the cache hold the resource like an owned one without ever deleting it.
  return std::shared_ptr<const engine::Resource>(resource, [](const engine::Resource*) {});
}

}  // namespace

// Keeps live_ to existing managers, so AnyWebRequestActive can walk it without meeting a destroyed
// one.
AssetManager::AssetManager() { live_.push_back(this); }
AssetManager::~AssetManager() { std::erase(live_, this); }

bool AssetManager::AnyWebRequestActive() {
  // Once a client is shared, WebRequests hands out no other, so its count alone decides.
  if (sharedClient_) return sharedClient_->ActiveCount() > 0;
  return std::any_of(live_.begin(), live_.end(),
                     [](const AssetManager* assets) { return assets->ownClient_ && assets->ownClient_->ActiveCount() > 0; });
}

void AssetManager::Initialize() {
  Singleton::Initialize();
  // A new manager belongs to a new engine: nothing cached by an earlier one
  // may survive into it.
  mRequestQueue.clear();
  mLoader = std::make_shared<QLAssetLoader>();
  ClearCfg();
  Release(true, false);
}

void AssetManager::ResetData() {
  Singleton::ResetData();
  ClearCfg();
  Release(true, false);
}

// The cache is emptied while the manager still exists; the base's Release drops the manager itself
// and so goes last.
void AssetManager::Release() {
  ClearCfg();
  Release(true, false);
  Singleton::Release();
}

void AssetManager::AddCfg(const QLAssetCfg& cfg) { mAssetCfgMap.Set(cfg); }

void AssetManager::AddCfgs(const QLAssetCfgMap& map) {
  for (const QLAssetCfg& cfg : map.Values()) AddCfg(cfg);
}

// Replaces the whole table, whereas AddCfgs merges into it.
void AssetManager::SetCfg(const QLAssetCfgMap& map) {
  ClearCfg();
  mAssetCfgMap = map;
}

const QLAssetCfg* AssetManager::GetCfg(std::string_view key) { return mAssetCfgMap.Find(key); }

// Returns copies of the keys. Case is ignored, so "ui/" finds "UI/Main", and an empty prefix finds
// every key.
std::vector<std::string> AssetManager::GetCategory(std::string_view prefix) {
  std::vector<std::string> keys;
  for (const QLAssetCfg& cfg : mAssetCfgMap.Values()) {
    if (StartsWithIgnoringCase(cfg.key, prefix)) keys.push_back(cfg.key);
  }
  return keys;
}

void AssetManager::ClearCfg() { mAssetCfgMap.Clear(); }

void AssetManager::Load(const std::string& key) { Load(key, false, nullptr, nullptr); }

void AssetManager::Load(const std::string& key, bool isStatic) { Load(key, isStatic, nullptr, nullptr); }

void AssetManager::Load(const std::string& key, QLAssetRequest::HandleAction handle) {
  Load(key, false, std::move(handle), nullptr);
}

void AssetManager::Load(const std::string& key, QLAssetRequest::HandleAction handle,
                        QLAssetRequest::CallbackAction callback) {
  Load(key, false, std::move(handle), std::move(callback));
}

void AssetManager::Load(const std::string& key, bool isStatic, QLAssetRequest::HandleAction handle,
                        QLAssetRequest::CallbackAction callback) {
  // A repeated request is dropped together with its handle and callback, so a caller cannot count
  // on the callback for a key that is already cached or under way.
  if (IsLoadingOrLoaded(key)) return;
  // The queue is worked off by the manager's per-frame step.
  (void)Instance();
  mRequestQueue.emplace_back(key, isStatic, std::move(handle), std::move(callback));
}

bool AssetManager::IsLoadingOrLoaded(const std::string& key) {
  if (mCache.contains(key)) return true;
  if (std::any_of(mRequestQueue.begin(), mRequestQueue.end(),
                  [&key](const QLAssetRequest& request) { return request.key == key; })) {
    return true;
  }
  // NextRequest has taken the running request out of the queue, so the loader must be asked as
  // well.
  return mLoader && mLoader->Request && mLoader->Request->key == key;
}

std::optional<QLAssetRequest> AssetManager::NextRequest() {
  if (mRequestQueue.empty()) return std::nullopt;
  QLAssetRequest request = std::move(mRequestQueue.front());
  mRequestQueue.pop_front();
  return request;
}

int32_t AssetManager::GetRequestNum() {
  // A finished job still counts until Update has collected it: two queued and one in the loader
  // give 3.
  const bool busy = mLoader && mLoader->State != QLAssetLoaderState::Idle;
  return static_cast<int32_t>(mRequestQueue.size()) + (busy ? 1 : 0);
}

// The pointer carries no ownership, so it should not be kept beyond the release of its cache
// entry. A key not loaded yet gives null.
const engine::Resource* AssetManager::GetObject(const std::string& path, bool) {
  auto found = mCache.find(path);
  return found == mCache.end() ? nullptr : found->second.object.get();
}

bool AssetManager::ExistsObject(const std::string& key) { return mCache.contains(key); }

// Drops the entry even if it is static; only the bulk Release spares those.
void AssetManager::ReleaseObject(const std::string& key, bool gc) {
  if (auto found = mCache.find(key); found != mCache.end()) {
    found->second.Unload();
    mCache.erase(found);
  }
  // gc: the engine stand-in keeps its resources for the run and has no
  // collector to ask, so there is nothing more to free.
}

void AssetManager::Release(bool force, bool gc) {
  for (auto it = mCache.begin(); it != mCache.end();) {
    if (force || !it->second.isStatic) {
      it->second.Unload();
      // erase returns the next entry, so the loop must not advance again here.
      it = mCache.erase(it);
    } else {
      ++it;
    }
  }
}

void AssetManager::LoadAllSoundEffects() {
  for (const engine::AudioClip* clip : engine::Resources::LoadAll<engine::AudioClip>("")) {
    // Clips are cached by name, not path, so equal names in different folders collide and the
    // first one stays.
    if (mCache.contains(clip->Name())) {
      Debuger::LogError("重复的音效名称 " + clip->Name() + " (" + clip->Path() + ")");
      continue;
    }
    // Marked static to survive an unforced Release.
    mCache.emplace(clip->Name(), QLAsset(true, Borrow(clip)));
  }
}

// The client is borrowed and must outlive its use here; null goes back to the manager's own.
void AssetManager::UseWebClient(platform::WebClient* client) { sharedClient_ = client; }

// Must be set before the first WebRequests call that creates the own client, as the clock is read
// only then.
void AssetManager::UseRealTimeClock(platform::RealTimeClock clock) { realTimeClock_ = std::move(clock); }

platform::WebClient& AssetManager::WebRequests() {
  if (sharedClient_) return *sharedClient_;
  if (!ownClient_) {
    ownClient_ = std::make_unique<platform::WebClient>(realTimeClock_ ? realTimeClock_ : platform::MonotonicSeconds);
  }
  return *ownClient_;
}

void AssetManager::Update() {
  WebRequests().Poll();
  if (!mLoader) return;
  // One state is handled per frame, so the next request starts no earlier than the frame after a
  // finished one.
  switch (mLoader->State) {
    case QLAssetLoaderState::Done: {
      if (mLoader->IsSuccess && mLoader->Request) {
        if (mLoader->mainAsset) {
          mCache.insert_or_assign(mLoader->Request->key, QLAsset(mLoader->Request->isStatic, mLoader->mainAsset));
        }
        // Runs after the caching, so the callback can already fetch the asset with GetObject. A
        // success without a main asset caches nothing but still calls back.
        mLoader->Request->Callback();
      } else if (mLoader->Error) {
        // A failed request is only logged; its callback is not run here.
        Debuger::LogError(*mLoader->Error);
      }
      mLoader->Free();
      break;
    }
    case QLAssetLoaderState::Idle:
      if (auto request = NextRequest()) mLoader->DoWork(std::move(request));
      break;
    case QLAssetLoaderState::Work:
      break;
  }
}
