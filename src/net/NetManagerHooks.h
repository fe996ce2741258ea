#pragma once

#include <functional>

#include "app/HookTable.h"

// What the game-server connection reaches in the layers above it besides
// the windows (which it reaches through the window service): the battle's
// speed and the login screen's automatic login. The client's boot fills
// both and refuses to start with one empty; a unit test fills what it
// watches and an empty slot is then skipped. Main thread.
struct NetManagerHooks {
  // FightManager::ResetSpeed: the global time scale back to 1.
  std::function<void()> resetSpeed;
  // AccountInfoWindow::AutoLoginAccount on the open account window.
  std::function<void()> autoLoginAccount;

  // Every slot by name, for the boot's check (app/HookTable.h).
  static constexpr std::string_view kName = "NetManagerHooks";
  static constexpr auto Slots() {
    return std::tuple{
        Slot("resetSpeed", &NetManagerHooks::resetSpeed),
        Slot("autoLoginAccount", &NetManagerHooks::autoLoginAccount),
    };
  }
};
