#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ManifestLine.h"

// One entry of the data manifest as the client knows it in this run: the
// file's key below the raw folders, its digest, its size (for progress), the
// preload flag, and whether the update has to fetch it.
class QLAssetCfg {
 public:
  QLAssetCfg() = default;
  explicit QLAssetCfg(const ManifestLine& line) : QLAssetCfg(line, line.hash) {}
  // needUpdate is set when the local digest differs from the line's.
  QLAssetCfg(const ManifestLine& line, std::string_view localHash)
      : key(line.key), hash(line.hash), size(line.size), preload(line.preload), needUpdate(localHash != line.hash) {}

  std::string key;
  std::string hash;
  uint32_t size = 0;
  bool preload = false;
  bool needUpdate = false;
};

// Manifest entries by key, enumerated in the order their keys were first
// added (a replaced entry keeps its place), as the manifest lists them. Main
// thread.
class QLAssetCfgMap {
 public:
  void Set(QLAssetCfg cfg);
  [[nodiscard]] const QLAssetCfg* Find(std::string_view key) const;
  [[nodiscard]] const std::vector<QLAssetCfg>& Values() const { return values_; }
  [[nodiscard]] size_t Size() const { return values_.size(); }
  void Clear();

 private:
  std::vector<QLAssetCfg> values_;
  std::unordered_map<std::string, size_t> index_;
};
