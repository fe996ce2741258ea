#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Result.h"

class ClientConfig;

namespace sandbox {

struct SandboxOptions;

// The command line of sandbox_server: its flags, each as "--flag value" or
// "--flag=value"; an unknown one is refused by name.
struct SandboxArguments {
  bool help = false;
  // The client configuration to take ports and keys from; empty: the build's.
  std::string configPath;
  // Every flag, in order, for SandboxOptions::ApplyArguments.
  std::vector<platform::CommandLineFlag> flags;

  [[nodiscard]] static platform::Result<SandboxArguments> Parse(std::span<const std::string_view> arguments);
  [[nodiscard]] static std::string Usage();
};

// What the local servers need: their ports (0 takes any free one), the folder
// the resource server publishes, the account database, the keys and version
// the client is configured with, and the clock. Every server listens on
// 127.0.0.1 only; no option changes that. Made once before the servers start.
struct SandboxOptions {
  uint16_t accountPort = 17300;
  uint16_t resourcePort = 17301;
  uint16_t gamePort = 17302;
  // The packed tables with their manifest ("<build>/data/raw").
  std::filesystem::path resourceFolder;
  // The SQLite file of the world: the accounts and their roles; created
  // when missing.
  std::filesystem::path accountDatabase;
  // The roles of that file are dropped at Start, the accounts kept.
  bool freshWorld = false;
  std::string bodyKey;
  std::string tableKey;
  // The level a role starts at when its user first enters the game, so a
  // player can try what opens at higher levels (1 to kTopStartLevel).
  static constexpr int32_t kTopStartLevel = 100;
  int32_t startLevel = 1;
  // The secret the test store signs its receipts with and the game server
  // checks them by; never sent to a client. Empty at Start: a fresh random
  // one for the run.
  std::string storeSecret;
  // Where main reads it from, making it when missing ("--store-secret").
  std::filesystem::path storeSecretFile;
  // The version record's client and minimum versions.
  std::string clientVersion = "1.0.0";
  // Seconds since 1970; the system clock when empty.
  std::function<int64_t()> now;

  // Ports, keys and version as the client's configuration names them, so the
  // client finds the servers without being told.
  [[nodiscard]] static platform::Result<SandboxOptions> FromConfig(const ClientConfig& config);

  // The ports, the resource folder and the account file the command line
  // gives. Returns an error text for a bad value, else empty.
  [[nodiscard]] std::string ApplyArguments(const SandboxArguments& arguments);

  [[nodiscard]] int64_t Now() const;
};

}  // namespace sandbox
