/*
 * Holds both ends of the conversation with the server process. The HeavyServers object starts the
 * child and reads one ready line with the ports and the user id; RunServerChild prepares the
 * account, starts the server, puts the role in, prints that line and then answers each command
 * line with one line. Both sides must keep to the same words and order.
 */
#include "HeavyServers.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "AccountStore.h"
#include "HeavyRole.h"
#include "SampleConfig.h"
#include "SandboxServer.h"
#include "proto/client/MessageType.pb.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
namespace pb = com::halcyon::protomsg;

// Old enough for the age checks.
constexpr int32_t kAdultAge = 30;
// The wait for one line from the child, at the start and after a command alike.
constexpr double kStartSeconds = 30;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty: an empty string matches everywhere and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

fs::path RawFolder() { return fs::path(CLIENT_BINARY_DIR) / "data" / "raw"; }

}  // namespace

fs::path WriteConfigWithPorts(const fs::path& folder, int accountPort, int resourcePort, int gamePort) {
  std::string config = ReadText(fs::path(CLIENT_BINARY_DIR) / "resources" / "config" / "client.json");
  config = ReplaceAll(config, "17300", std::to_string(accountPort));
  config = ReplaceAll(config, "17301", std::to_string(resourcePort));
  config = ReplaceAll(config, "17302", std::to_string(gamePort));
  const fs::path file = folder / "client.json";
  // The unnamed stream closes at the end of this statement, so the file is closed before its path
  // is returned. The folder must exist already.
  std::ofstream(file, std::ios::binary) << config;
  return file;
}

HeavyServers::HeavyServers(const fs::path& folder) {
  child_ = std::make_unique<ChildProcess>(std::vector<std::string>{"servers", folder.string()}, folder / "servers.log");
  std::istringstream ready(child_->ReadLine(kStartSeconds));
  std::string word;
  // Reads a line such as "ready 41001 41002 41003 7". A missing or unreadable number puts the
  // stream in its failed state, which the check below catches along with a wrong first word.
  ready >> word >> accountPort_ >> resourcePort_ >> gamePort_ >> userId_;
  if (word != "ready" || !ready) throw std::runtime_error("the local servers did not start; see " + (folder / "servers.log").string());
}

fs::path HeavyServers::WriteClientConfig(const fs::path& folder) const {
  return WriteConfigWithPorts(folder, accountPort_, resourcePort_, gamePort_);
}

void HeavyServers::PushLongLeaderboards() {
  child_->WriteLine("ranks");
  // The child says "no role" when it cannot find the role, which ends in this exception too.
  if (child_->ReadLine(kStartSeconds) != "ok") throw std::runtime_error("the leaderboards were not pushed");
}

// Returns 2 without a folder, 1 when a step of the setup fails and 0 once stdin ends. Errors go to
// stderr, because the parent parses stdout.
int RunServerChild(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) {
    std::fprintf(stderr, "servers: no folder\n");
    return 2;
  }
  const fs::path folder(arguments[0]);
  auto options = sandbox::SandboxOptions::FromConfig(SampleConfig());
  if (!options) {
    std::fprintf(stderr, "servers: %s\n", options.Error().c_str());
    return 1;
  }
  sandbox::SandboxOptions& chosen = options.Value();
  // Port 0 lets the system pick free ports; the real numbers are read from the server after Start.
  chosen.accountPort = chosen.resourcePort = chosen.gamePort = 0;
  chosen.resourceFolder = RawFolder();
  chosen.accountDatabase = folder / "accounts.sqlite";
  // Every start plays the same long-played role, not what an earlier start
  // left of it.
  chosen.freshWorld = true;
  // Taken before chosen is moved into the server; registration and role share this one time.
  const int64_t now = chosen.Now();

  int32_t userId = 0;
  {
    // The store lives only in this block, so it is gone before the server is built with the same
    // database file.
    auto store = sandbox::AccountStore::Open(chosen.accountDatabase);
    if (!store) {
      std::fprintf(stderr, "servers: %s\n", store.Error().c_str());
      return 1;
    }
    // The file may already hold the account, so it is registered only when the lookup finds none.
    // The age is set either way.
    std::optional<sandbox::Account> account = store.Value()->FindByName(kHeavyAccount);
    if (!account) account = store.Value()->Register(kHeavyAccount, kHeavyPassword, now).account;
    if (!account || !store.Value()->SetAge(account->userId, kAdultAge)) {
      std::fprintf(stderr, "servers: the account was not made\n");
      return 1;
    }
    userId = account->userId;
  }
  auto world = sandbox::SampleWorld::Load(RawFolder(), SampleConfig().tableKey);
  if (!world) {
    std::fprintf(stderr, "servers: %s\n", world.Error().c_str());
    return 1;
  }
  sandbox::SandboxServer server(std::move(chosen));
  if (const platform::Status started = server.Start(); !started) {
    std::fprintf(stderr, "servers: %s\n", started.Error().c_str());
    return 1;
  }
  // The role goes in before the ready line, since the parent may start a client as soon as it
  // reads that.
  server.Roles().Ensure(userId, [&] { return HeavyRole(world.Value(), RawFolder(), userId, now); });
  std::printf("ready %d %d %d %d\n", server.AccountPort(), server.ResourcePort(), server.GamePort(), userId);
  // Output to a pipe is buffered, so without the flush the line could stay here while the parent
  // waits.
  std::fflush(stdout);

  std::string command;
  while (std::getline(std::cin, command)) {
    if (command == "ranks") {
      // Looked up again for each command, so the boards are built from the role as the server
      // holds it then.
      const std::optional<sandbox::Role> role = server.Roles().Find(userId);
      if (role) {
        for (int32_t type = 0; type <= 2; ++type) {
          server.PushToUser(userId, pb::SC_HUMAN_RANK_HUMAN, LongLeaderboard(*role, world.Value(), type).SerializeAsString());
        }
      }
      std::printf("%s\n", role ? "ok" : "no role");
    } else {
      std::printf("unknown %s\n", command.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace bench
