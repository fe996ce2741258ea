#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the clock reaches in later subsystems, filled in by each of them at
// start-up (the network manager its three, the window manager the window
// ones, the platform bridge the exit, the stage windows the auto-play
// entries). A slot left empty is skipped, so the clock runs on its own in
// tests and before those subsystems exist. Main thread.
struct TimeManagerHooks {
  // NetAPI::GameHeartBeat: message 1, server type 4, empty body.
  std::function<void()> sendHeartBeat;
  // NetManager::reConnectTimes = 0.
  std::function<void()> resetReconnectCount;
  // NetManager::DisConnect.
  std::function<void()> disConnect;
  // WindowManager::OpenTwoBtnPopup(text, confirm, cancel); the clock passes
  // no cancel action (an empty function).
  std::function<void(const std::string& text, std::function<void()> confirm, std::function<void()> cancel)>
      openTwoBtnPopup;
  // GameSDK::AndroidSdkExit.
  std::function<void()> androidSdkExit;
  // True in the frame the device's back key (escape) is released; when
  // empty, the engine's event system is asked.
  std::function<bool()> backKeyReleased;

  // The hidden auto-play mode only.
  std::function<void(int32_t windowId, std::optional<int32_t> argument)> openWindow;
  std::function<void(int32_t windowId)> closeWindow;
  // WindowManager::GetWindow(id) is something (created at some time).
  std::function<bool(int32_t windowId)> windowExists;
  // The window is created and open now.
  std::function<bool(int32_t windowId)> windowOpen;
  // CharpterWindow::ReAutoAdventure and BagPopupWindow::AutoAdventure.
  std::function<void()> reAutoAdventure;
  std::function<void()> bagAutoAdventure;
  // GlobalData::GetFightStage(GlobalData::GetFightDiffcult()).
  std::function<int32_t()> savedFightStage;
};
