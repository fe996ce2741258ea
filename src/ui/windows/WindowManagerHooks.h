#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the return to login reaches in the login and platform-SDK layer,
// filled in by that layer at start-up. An empty slot is skipped: with no
// platform source the platform GameStart recorded is used; with no channel
// source the channel counts as unknown (not the maker's own). Main thread.
struct WindowManagerHooks {
  // The platform text recorded at start-up ("Android", "IOS", "PC"), empty
  // when none is.
  std::function<std::string()> curPlatform;
  // GameSDK.ChannalId.
  std::function<int32_t()> ChannalId;
  // LumenSDKListener.AndroidSDKLogoutCallback on the root's listener.
  std::function<void(const std::string& info)> AndroidSDKLogoutCallback;
};
