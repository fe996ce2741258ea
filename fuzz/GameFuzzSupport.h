#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "net/listeners/ProxyWindows.h"

// What the targets that run the game's listeners share: an engine for the
// singletons, and windows and a request sender that do nothing. Main thread.
namespace fuzz {

class NullSender final : public INetSender {
 public:
  bool Send(int32_t, int32_t, std::span<const uint8_t>) override { return true; }
};

// Made once per process and never destroyed: the engine's own tables are
// statics that may go first when the process exits.
inline engine::Engine& GameEngine() {
  static engine::ManualClock* const clock = new engine::ManualClock();
  static engine::Engine* const engine = [] {
    engine::EngineOptions options;
    options.clock = clock;
    return new engine::Engine(std::move(options));
  }();
  return *engine;
}

inline void InstallNullWindowsAndSender() {
  static NullSender sender;
  NetAPIHooks api;
  api.sender = &sender;
  NetAPI::SetHooks(std::move(api));
  ProxyWindowHooks windows;
  windows.openOneBtnPopup = [](const std::string&, std::function<void()>) {};
  windows.openWindow = [](int32_t, std::vector<std::any>) {};
  windows.openGetProp = [](const std::vector<std::vector<int32_t>>&) {};
  windows.playSE = [](int32_t, bool) {};
  windows.returnLogin = [] {};
  windows.loadFirstScene = [] {};
  ProxyWindows::SetHooks(std::move(windows));
}

}  // namespace fuzz
