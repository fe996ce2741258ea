#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "HeavyAccount.h"

namespace bench {

// The local test servers in a child process of their own, so the client's
// process holds the client alone, with the long-played account and role
// made before the servers open. The child takes commands on its stdin; it
// ends with this object. Main thread.
class HeavyServers {
 public:
  explicit HeavyServers(const std::filesystem::path& folder);

  // The client configuration of the build with these servers' ports.
  [[nodiscard]] std::filesystem::path WriteClientConfig(const std::filesystem::path& folder) const;
  [[nodiscard]] int32_t UserId() const { return userId_; }
  // The game server sends the role the long leaderboards of every kind, as
  // pushes; returns once they are on their way.
  void PushLongLeaderboards();

 private:
  std::unique_ptr<ChildProcess> child_;
  int accountPort_ = 0;
  int resourcePort_ = 0;
  int gamePort_ = 0;
  int32_t userId_ = 0;
};

// The child's side: runs the servers until its stdin ends. Arguments: the
// folder of the accounts file.
int RunServerChild(const std::vector<std::string_view>& arguments);

// The build's client configuration with the three ports put in.
[[nodiscard]] std::filesystem::path WriteConfigWithPorts(const std::filesystem::path& folder, int accountPort,
                                                         int resourcePort, int gamePort);

}  // namespace bench
