/*
 * Gathers what the data update and the preload report into plain vectors that a test can compare
 * afterwards. Both Begin calls append to the same progress and finished lists, so one recorder can
 * follow an update and then a preload in sequence. The callbacks capture this, so the recorder
 * must neither move nor be destroyed while they can still be called.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/AssetPreLoader.h"
#include "assets/QLDataUpdater.h"

namespace assets::testing {

// Collects what the data update and the preload tell the loading window.
struct UpdateRecorder {
  struct Progress {
    std::optional<std::string> text;
    float fraction;
  };
  std::vector<Progress> progress;
  std::vector<bool> finished;
  std::vector<std::pair<std::string, std::string>> errors;

  void BeginUpdate(engine::GameObject& go) {
    QLDataUpdater::Begin(
        go, [this](const std::optional<std::string>& text, float fraction) { progress.push_back({text, fraction}); },
        [this](bool codeUpdated) { finished.push_back(codeUpdated); });
    if (QLDataUpdater* updater = QLDataUpdater::Inst()) {
      // Attached only after Begin has returned, so an error reported during Begin itself would not
      // be collected.
      updater->onError = [this](const std::string& key, const std::string& error) { errors.emplace_back(key, error); };
    }
  }
  // The preload finishes without a flag, so true is stored just to count the call.
  void BeginPreload(engine::GameObject& go) {
    AssetPreLoader::Begin(
        go, [this](const std::optional<std::string>& key, float fraction) { progress.push_back({key, fraction}); },
        [this] { finished.push_back(true); });
  }
};

}  // namespace assets::testing
