// sandbox_server [--config FILE] [--resources DIR] [--accounts FILE] [--fresh]
//                [--account-port N] [--resource-port N] [--game-port N]
//                [--start-level N] [--store-secret FILE] [--help]
//
// Runs the local account, resource and game servers on 127.0.0.1 until
// SIGINT or SIGTERM. Ports default to the client configuration's; 0 takes a
// free port. A port that cannot be bound stops it, naming the port, and so
// does a damaged database, naming the file. Accounts and roles last in
// <build>/sandbox/, a folder for its owner only.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PrivateFiles.h"
#include "SandboxServer.h"
#include "StoreSecret.h"
#include "app/ClientConfig.h"
#include "platform/DataFolders.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = sandbox::SandboxArguments::Parse(arguments);
  if (!parsed) {
    std::fprintf(stderr, "sandbox_server: %s\n%s", parsed.Error().c_str(), sandbox::SandboxArguments::Usage().c_str());
    return 2;
  }
  if (parsed.Value().help) {
    std::fputs(sandbox::SandboxArguments::Usage().c_str(), stdout);
    return 0;
  }
  // The program lies in <build>/tools/sandbox_server/.
  const std::filesystem::path build = platform::DataFolders::ExecutableFolder() / ".." / "..";
  std::string configPath = parsed.Value().configPath;
  if (configPath.empty()) configPath = (build / "resources" / "config" / "client.json").lexically_normal().string();

  const ClientConfigLoadResult loaded = ClientConfig::Load(configPath);
  if (!loaded.config) {
    std::fprintf(stderr, "sandbox_server: %s\n", loaded.error.c_str());
    return 1;
  }
  auto options = sandbox::SandboxOptions::FromConfig(*loaded.config);
  if (!options) {
    std::fprintf(stderr, "sandbox_server: %s: %s\n", configPath.c_str(), options.Error().c_str());
    return 1;
  }
  // The servers' own data folder: the world's database and the store secret.
  const std::filesystem::path data = (build / "sandbox").lexically_normal();
  options.Value().resourceFolder = (build / "data" / "raw").lexically_normal();
  options.Value().accountDatabase = data / "accounts.sqlite";
  options.Value().storeSecretFile = data / "store-secret";
  if (const std::string error = options.Value().ApplyArguments(parsed.Value()); !error.empty()) {
    std::fprintf(stderr, "sandbox_server: %s\n%s", error.c_str(), sandbox::SandboxArguments::Usage().c_str());
    return 2;
  }
  // Narrowed when it holds one of them: a folder the flags name instead is
  // the user's.
  const bool dataUsed = options.Value().accountDatabase.parent_path() == data ||
                        options.Value().storeSecretFile.parent_path() == data;
  if (const auto made = dataUsed ? sandbox::MakeFolderPrivate(data) : platform::Status::Ok(); !made) {
    std::fprintf(stderr, "sandbox_server: %s\n", made.Error().c_str());
    return 1;
  }
  auto secret = sandbox::LoadOrMakeStoreSecret(options.Value().storeSecretFile);
  if (!secret) {
    std::fprintf(stderr, "sandbox_server: %s\n", secret.Error().c_str());
    return 1;
  }
  options.Value().storeSecret = std::move(secret).Value();

  // The signals are taken by sigwait below, never by a server thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  sandbox::SandboxServer server(std::move(options).Value());
  if (auto started = server.Start(); !started) {
    std::fprintf(stderr, "sandbox_server: %s\n", started.Error().c_str());
    return 1;
  }
  std::printf("sandbox_server ready: account 127.0.0.1:%u, resources 127.0.0.1:%u, game 127.0.0.1:%u\n",
              server.AccountPort(), server.ResourcePort(), server.GamePort());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  std::printf("sandbox_server: stopping on signal %d\n", received);
  server.Stop();
  return 0;
}
