/*
 * Builds servers, then a client configured to reach them, and plays it to the main screen by the
 * new player's road or the long-played account's.
 */
#include "ClientAtMainScreen.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace bench {

namespace fs = std::filesystem;

ClientAtMainScreen::ClientAtMainScreen(Player player) {
  // The process id keeps benchmark programs running side by side out of each other's folders.
  folder_ = fs::temp_directory_path() / ("bench-client-" + std::to_string(::getpid()));
  fs::remove_all(folder_);
  fs::create_directories(folder_ / "data");
  servers_ = std::make_unique<HeavyServers>(folder_);
  ClientSetup setup;
  setup.configFile = servers_->WriteClientConfig(folder_);
  setup.dataFolder = folder_ / "data";
  client_ = std::make_unique<BenchClient>(setup);
  if (player == Player::New) {
    PlayNewPlayerRoad(*client_);
  } else {
    PlayLoginRoad(*client_, true);
    SettleMainScreen(*client_);
  }
}

ClientAtMainScreen::~ClientAtMainScreen() {
  // The client goes before its servers, and the folder they use last.
  client_.reset();
  servers_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace bench
