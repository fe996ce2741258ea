#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"

// What the targets that run the game's listeners share: an engine for the
// singletons and a request sender that does nothing. Main thread.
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

// Requests go nowhere; windows, popups and sounds go to the window service,
// which does nothing while none is installed.
inline void InstallNullSender() {
  static NullSender sender;
  NetAPI::SetSender(&sender);
}

}  // namespace fuzz
