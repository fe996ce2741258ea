/*
 * Entries sit in a vector, and a hash map gives each key's position in it.
 */
#include "assets/QLAssetCfg.h"

void QLAssetCfgMap::Set(QLAssetCfg cfg) {
  if (auto found = index_.find(cfg.key); found != index_.end()) {
    values_[found->second] = std::move(cfg);
    return;
  }
  index_.emplace(cfg.key, values_.size());
  values_.push_back(std::move(cfg));
}

// The pointer may dangle after Set adds a key or Clear runs.
const QLAssetCfg* QLAssetCfgMap::Find(std::string_view key) const {
  auto found = index_.find(std::string(key));
  return found == index_.end() ? nullptr : &values_[found->second];
}

void QLAssetCfgMap::Clear() {
  values_.clear();
  index_.clear();
}
