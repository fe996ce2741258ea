#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace platform {
class WebRequest;
}

enum class QLAssetState : int32_t { Idle = 0, Work = 1, Succeed = 2, Error = 3, Timeout = 4, LossData = 5 };

// Fetches one URL at a time through the web client of AssetManager, on a
// routine hosted by AssetManager's component, and leaves the outcome in State
// for its owner to read each frame. A request that moves no byte for
// TIMEOUT_TIME seconds of real time times out, whatever its progress says and
// at any game speed. With an expected digest, a body that does not match is
// refused (LossData). Made with std::make_shared (the routine holds it weakly,
// so an owner may drop it at any time); main thread.
class QLAssetDownloader : public std::enable_shared_from_this<QLAssetDownloader> {
 public:
  static constexpr float TIMEOUT_TIME = 5.0f;

  QLAssetDownloader() = default;
  ~QLAssetDownloader();
  QLAssetDownloader(const QLAssetDownloader&) = delete;
  QLAssetDownloader& operator=(const QLAssetDownloader&) = delete;

  // Starts a download; an empty url throws std::invalid_argument. A download
  // still in work is given up first.
  void DoWork(const std::string& url);
  void DoWork(const std::string& url, const std::string& userData);
  void DoWork(const std::string& url, const std::string& userData, const std::optional<std::string>& hash);
  // Back to Idle; gives up a download in work. OnProgress stays.
  void Free();

  void SetError(std::string error);
  void SetSucess(std::vector<uint8_t> raw);
  void SetTimeout();

  std::string Url;
  // The caller's tag; the data update passes the key.
  std::string UserData;
  // Expected MD5 digest of the body, 32 upper-case hexadecimal digits.
  std::optional<std::string> Hash;
  QLAssetState State = QLAssetState::Idle;
  std::optional<std::vector<uint8_t>> Data;
  std::optional<std::string> Error;
  // What the web client said went wrong (Error keeps the player's text).
  std::string ErrorDetail;
  // Bytes received so far, whenever the request's progress changes.
  std::function<void(uint64_t)> OnProgress;

 private:
  static engine::Routine DownloadCore(std::weak_ptr<QLAssetDownloader> weak, uint64_t work);

  std::shared_ptr<platform::WebRequest> request_;
  // Names the current download, so a routine of an earlier one stops.
  uint64_t work_ = 0;
};
