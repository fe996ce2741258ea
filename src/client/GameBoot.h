#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}
struct ClientOptions;

// Puts the game on a running engine: reads the configuration, opens the
// settings and credential stores in the writable data folder, connects the
// layers that reach each other through hooks, and boots GameStart. Owns the
// stores for the run. Main thread; one per run.
class GameBoot {
 public:
  GameBoot();
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // Registers the game's component classes; call before the first scene loads.
  static void RegisterClasses(engine::Engine& engine);

  // Boots the game in the current scene. On failure logs why and returns false.
  [[nodiscard]] bool Boot(const ClientOptions& options, const std::filesystem::path& resourceFolder);

 private:
  struct Stores;
  std::unique_ptr<Stores> stores_;
};
