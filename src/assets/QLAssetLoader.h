#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "assets/QLAssetRequest.h"
#include "engine/Resource.h"
#include "engine/Routine.h"

enum class QLAssetLoaderState : int32_t { Idle = 0, Work = 1, Done = 2 };

// The single bundle loader of AssetManager: reads one request's file from the
// raw folders (writable first) through the web client, on a routine hosted by
// AssetManager's component, and leaves the outcome for the manager's next
// frame. Owned by AssetManager; main thread.
class QLAssetLoader : public std::enable_shared_from_this<QLAssetLoader> {
 public:
  // Throws std::invalid_argument for a missing request.
  void DoWork(std::optional<QLAssetRequest> req);
  void Free();

  QLAssetLoaderState State = QLAssetLoaderState::Idle;
  bool IsSuccess = false;
  std::shared_ptr<const engine::Resource> mainAsset;
  std::optional<std::string> Error;
  std::optional<QLAssetRequest> Request;

 private:
  static engine::Routine LoadCore(std::weak_ptr<QLAssetLoader> weak, uint64_t work);
  uint64_t work_ = 0;
};
