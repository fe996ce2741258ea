#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "client/ClientArguments.h"
#include "client/GameLibraries.h"

namespace engine {
class Engine;
}
class ISdkBridge;

// What a run of the client is started with besides its engine (whose clock,
// renderer and audio device the caller chose): the command line, the
// resource folder and, for tests, the read-only data folder and the SDK
// bridge.
struct BootInputs {
  ClientOptions options;
  std::filesystem::path resourceFolder;
  // The folder holding the build's "raw" tables; empty: the build's data
  // folder beside the resources.
  std::filesystem::path readOnlyFolder;
  // The platform SDK bridge; empty: the desktop one.
  std::shared_ptr<ISdkBridge> sdkBridge;
};

// Puts the game on a running engine, as main and the end-to-end tests do:
// reads the configuration, opens the settings and credential stores in the
// writable data folder, points every writable root there, hooks in the
// game's libraries (listeners, classes' services, links), loads the first
// scene (the boot object, which creates the managers) and checks that no
// link or source is left empty. Owns the stores for the run. Main thread;
// one per run.
class GameBoot {
 public:
  GameBoot();
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // Registers the game's component classes; call before the first scene loads.
  static void RegisterClasses(engine::Engine& engine);

  // Boots the game with the libraries given (the game's own unless a test
  // leaves one out). On failure, a missing link included, logs why, naming
  // each missing link, and returns false: the client must not run then.
  [[nodiscard]] bool Boot(const BootInputs& inputs, std::span<const GameLibrary> libraries = GameLibraries());

  // The writable data folder of the run, absolute; empty before Boot.
  [[nodiscard]] const std::filesystem::path& WritableFolder() const { return writable_; }

 private:
  struct Stores;
  std::unique_ptr<Stores> stores_;
  std::filesystem::path writable_;
};
