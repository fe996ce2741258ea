#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// Fills the store with the tables the manifest flags for preloading, after
// the data update: one table per frame at most, each read from the raw
// folders (writable first), unscrambled and handed to the CSV loader, with the
// share of bytes loaded reported back. The loading window adds it to its own
// object with Begin; one at a time; it destroys itself when done. A table that
// cannot be read is logged, left out of the loaded share and listed in
// FailedTables; the preload still comes to its end. Main thread.
class AssetPreLoader : public BaseBehaviour {
 public:
  // Key of the table just loaded (nothing at an empty preload), fraction of
  // bytes loaded.
  using ProgressAction = std::function<void(const std::optional<std::string>& key, float fraction)>;
  using FinishAction = std::function<void()>;

  [[nodiscard]] static AssetPreLoader* Instance() { return _instance.Get(); }
  // Adds the preloader to go unless one is running.
  static void Begin(engine::GameObject& go, ProgressAction onProgress, FinishAction onFinish);

  // The keys of the last preload's tables that could not be read.
  [[nodiscard]] static const std::vector<std::string>& FailedTables() { return failedTables_; }

  ProgressAction onProgress;
  FinishAction onFinish;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::vector<std::string> GetPreLoads();
  engine::Routine LoadAsync(std::vector<std::string> list);
  void OnDataHandle(const std::string& key, std::vector<uint8_t> bytes);
  void OnCsvHandle(const std::string& key, const std::vector<uint8_t>& bytes);
  void OnLoadCallback(const std::string& key);
  void OnLoadFailed(const std::string& key, const std::string& error);
  void Finish();

  static inline engine::Handle<AssetPreLoader> _instance;
  static inline std::vector<std::string> failedTables_;

  std::unordered_map<std::string, uint32_t> mKeySizeMap;
  uint32_t mTotalSize = 0;
  uint32_t mLoadedSize = 0;
  std::optional<std::string> mCurrent;
  bool finished_ = false;
};
