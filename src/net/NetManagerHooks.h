#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the game-server connection reaches in later subsystems, filled in by
// each of them at start-up (the window manager the window slots, the battle
// the speed, the login screen the automatic login). A slot left empty is
// skipped, so the connection runs on its own in tests and before those
// subsystems exist. Main thread.
struct NetManagerHooks {
  // FightManager::ResetSpeed: the global time scale back to 1.
  std::function<void()> resetSpeed;

  // WindowManager::OpenWindow(id) without arguments; true when the window
  // is open afterwards.
  std::function<bool(int32_t windowId)> openWindow;
  std::function<void(int32_t windowId)> closeWindow;
  // WindowManager::GetWindow(id) exists and IsActive.
  std::function<bool(int32_t windowId)> windowOpen;
  // WindowManager::OpenTwoBtnPopup(text, confirm, cancel).
  std::function<void(const std::string& text, std::function<void()> confirm, std::function<void()> cancel)>
      openTwoBtnPopup;
  // WindowManager::CloseAllWindow.
  std::function<void()> closeAllWindow;
  // WindowManager::ReturnLogin.
  std::function<void()> returnLogin;
  // AccountInfoWindow::AutoLoginAccount on the open account window.
  std::function<void()> autoLoginAccount;
};
