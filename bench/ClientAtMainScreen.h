#pragma once

#include <filesystem>
#include <memory>

#include "ClientRoad.h"
#include "HeavyServers.h"

namespace bench {

// A client and the local servers of its own in a temporary folder, played to
// the main screen; the folder goes with it.
class ClientAtMainScreen {
 public:
  enum class Player { New, LongPlayed };
  explicit ClientAtMainScreen(Player player = Player::New);
  ~ClientAtMainScreen();

  void Frame() { client_->Frame(); }
  [[nodiscard]] BenchClient& Client() { return *client_; }
  [[nodiscard]] SwitchRenderer& Renderer() { return *client_->Renderer(); }
  [[nodiscard]] HeavyServers& Servers() { return *servers_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<HeavyServers> servers_;
  std::unique_ptr<BenchClient> client_;
};

}  // namespace bench
