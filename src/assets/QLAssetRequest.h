#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A bundle load waiting in AssetManager's queue: the key below the raw
// folders, whether the result is kept through non-forced releases, an optional
// transformation of the bytes and an optional callback once it is cached.
class QLAssetRequest {
 public:
  using HandleAction = std::function<std::vector<uint8_t>(const std::string& key, std::vector<uint8_t> bytes)>;
  using CallbackAction = std::function<void(const std::string& key)>;

  QLAssetRequest(std::string key, bool isStatic, HandleAction handle, CallbackAction callback)
      : key(std::move(key)), isStatic(isStatic), handle(std::move(handle)), callback(std::move(callback)) {}

  [[nodiscard]] std::vector<uint8_t> Handle(std::vector<uint8_t> bytes) const {
    return handle ? handle(key, std::move(bytes)) : bytes;
  }
  void Callback() const {
    if (callback) callback(key);
  }

  std::string key;
  bool isStatic = false;
  HandleAction handle;
  CallbackAction callback;
};
