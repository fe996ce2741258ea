#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/HookTable.h"

// What the return to login reaches in the platform-SDK layer. The client's
// boot fills every slot and refuses to start with one empty; in a unit test
// an empty slot is skipped: the platform is the one the boot object
// recorded, the channel counts as unknown (not the maker's own) and no SDK
// logout is announced. Main thread.
struct WindowManagerHooks {
  // GameSDK.CurPlatform: "Android", "IOS", "PC", or empty before the boot.
  std::function<std::string()> curPlatform;
  // GameSDK.ChannalId.
  std::function<int32_t()> ChannalId;
  // LumenSDKListener.AndroidSDKLogoutCallback on the root's listener.
  std::function<void(const std::string& info)> AndroidSDKLogoutCallback;

  // Every slot by name, for the boot's check (app/HookTable.h).
  static constexpr std::string_view kName = "WindowManagerHooks";
  static constexpr auto Slots() {
    return std::tuple{
        Slot("curPlatform", &WindowManagerHooks::curPlatform),
        Slot("ChannalId", &WindowManagerHooks::ChannalId),
        Slot("AndroidSDKLogoutCallback", &WindowManagerHooks::AndroidSDKLogoutCallback),
    };
  }
};
