#pragma once

#include <functional>

#include "app/HookTable.h"

// What the clock reaches in the layers above the core: the connection, the
// platform SDK and, for the hidden auto-play mode only, two entries of stage
// windows. Windows are reached through the window service instead. The
// client's boot fills every slot and refuses to start with one empty; a
// unit test fills what it watches and an empty slot is then skipped. Main
// thread.
struct TimeManagerHooks {
  // NetAPI::GameHeartBeat: message 1, server type 4, empty body.
  std::function<void()> sendHeartBeat;
  // NetManager::reConnectTimes = 0.
  std::function<void()> resetReconnectCount;
  // NetManager::DisConnect.
  std::function<void()> disConnect;
  // GameSDK::AndroidSdkExit: the platform's exit flow, which ends the app.
  std::function<void()> androidSdkExit;
  // CharpterWindow::ReAutoAdventure on the open chapter window.
  std::function<void()> reAutoAdventure;
  // BagPopupWindow::AutoAdventure on the created bag popup.
  std::function<void()> bagAutoAdventure;

  // Every slot by name, for the boot's check (app/HookTable.h).
  static constexpr std::string_view kName = "TimeManagerHooks";
  static constexpr auto Slots() {
    return std::tuple{
        Slot("sendHeartBeat", &TimeManagerHooks::sendHeartBeat),
        Slot("resetReconnectCount", &TimeManagerHooks::resetReconnectCount),
        Slot("disConnect", &TimeManagerHooks::disConnect),
        Slot("androidSdkExit", &TimeManagerHooks::androidSdkExit),
        Slot("reAutoAdventure", &TimeManagerHooks::reAutoAdventure),
        Slot("bagAutoAdventure", &TimeManagerHooks::bagAutoAdventure),
    };
  }
};
