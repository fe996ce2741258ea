#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseBehaviour.h"
#include "assets/QLAssetCfg.h"
#include "assets/QLAssetDownloader.h"
#include "engine/Handle.h"

// Brings the data files of the writable "raw" folder up to date with the
// resource server at start-up: compares the server's manifest digest with the
// local manifest, fetches the manifest only when they differ, downloads the
// files whose digests differ one at a time (each checked against its
// manifest digest before it replaces the old file), and stores the server's
// manifest last, on a worker job. A step machine advanced once per frame by
// this component, which the loading window adds to its own object with Begin;
// one at a time; it destroys itself when done. A failed download pauses the
// update at the step that failed until Retry. Main thread, except the
// manifest write, which shares only the atomic step with it.
class QLDataUpdater : public BaseBehaviour {
 public:
  enum class Step : int32_t { None = 0, Wait = 1, HashmapHash = 2, Hashmap = 3, Update = 4, Patch = 5, Finish = 6 };

  // Text is nothing, empty, or the progress text; fraction from 0 to 1.
  using ProgressAction = std::function<void(const std::optional<std::string>& text, float fraction)>;
  // Whether program code was updated; always false.
  using FinishAction = std::function<void(bool codeUpdated)>;
  // The key (or fixed file) whose download failed and why; the update then
  // waits for Retry.
  using ErrorAction = std::function<void(const std::string& key, const std::string& error)>;

  static constexpr const char* LOCAL_FILES_NAME = "ZZZQLCBFILE";
  static constexpr const char* SERVER_HASH_NAME = "ZZZhash";

  [[nodiscard]] static QLDataUpdater* Inst() { return inst_.Get(); }
  // Adds the updater to go unless one is running.
  static void Begin(engine::GameObject& go, ProgressAction onProgress, FinishAction finish);

  // Resumes a paused update, fetching the failed file first.
  void Retry(const std::string& url = {}, const std::string& userdata = {});
  // Makes the next frame run the Finish step.
  void Finish();

  [[nodiscard]] bool IsPaused() const { return mPause; }
  [[nodiscard]] Step CurrentStep() const { return mStep->load(); }

  ProgressAction onProgress;
  FinishAction onFinish;
  // Told of each failed download; the loading window offers the retry.
  ErrorAction onError;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] static std::string GetServerUrl(const std::string& key);
  [[nodiscard]] static std::string GetRawPath(const std::string& key, bool ensure);
  [[nodiscard]] static std::string GetLocalHashmapHash();
  [[nodiscard]] std::string GetLocalItemHash(const std::string& key) const;
  void ReadLocalManifest();
  void SendLocalMapToAssetManager();
  void StartDownload(Step step, const std::string& key, const std::optional<std::string>& hash);
  void RunWait();
  void OnSucceed(std::vector<uint8_t> body, const std::string& key);
  void OnHashmapHash(std::string body);
  void OnHashmap(std::string body);
  void OnUpdated(const std::vector<uint8_t>& body, const std::string& key);
  void OnError();
  void OnTimeout();
  void OnLossData();
  void OnFailed(const std::string& error);
  void OnItemProgress(uint64_t received);
  void PatchHandleAsync();
  void OnFinish();
  void ShowProgress(uint32_t done);

  static inline engine::Handle<QLDataUpdater> inst_;

  // Shared with the manifest-writing job, which stores Finish as its last act
  // and may outlive this component.
  std::shared_ptr<std::atomic<Step>> mStep = std::make_shared<std::atomic<Step>>(Step::None);
  Step mPreStep = Step::None;
  Step mCurStep = Step::None;
  std::shared_ptr<QLAssetDownloader> mDownloader;
  std::string mServerHash;
  std::string mServerFiles;
  uint32_t mTotalUpdateSize = 0;
  uint32_t mUpdatedSize = 0;
  std::deque<std::string> mUpdateQueue;
  std::optional<std::string> mRetry;
  std::string mCurrent;
  std::string mShowSize;
  bool mPause = false;
  QLAssetCfgMap mLocalCfgMap;
  bool mHasCodeUpdated = false;
  bool started_ = false;
};
