#include "client/GameBoot.h"

#include <string_view>
#include <vector>

#include "app/BootServices.h"
#include "app/ClientBoot.h"
#include "app/ClientConfig.h"
#include "client/ClientArguments.h"
#include "client/GameLibraries.h"
#include "data/DataAPI.h"
#include "data/GlobalData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/NetListenerRegistry.h"
#include "platform/CredentialStore.h"
#include "platform/DataFolders.h"
#include "platform/SettingsStore.h"

namespace {

constexpr std::string_view kAppName = "idle-client";

}  // namespace

struct GameBoot::Stores {
  std::unique_ptr<platform::SettingsStore> settings;
  std::unique_ptr<platform::CredentialStore> credentials;
};

GameBoot::GameBoot() : stores_(std::make_unique<Stores>()) {}

GameBoot::~GameBoot() {
  // The settings outlive nothing that reads them: detach before closing.
  GlobalData::InstallStores(nullptr, nullptr);
}

void GameBoot::RegisterClasses(engine::Engine& engine) {
  for (const GameLibrary& library : GameLibraries()) {
    if (library.registerClasses) library.registerClasses(engine.Components());
  }
}

bool GameBoot::Boot(const ClientOptions& options, const std::filesystem::path& resourceFolder) {
  const std::string configFile =
      options.configFile.empty() ? (resourceFolder / "config" / "client.json").string() : options.configFile;
  ClientConfigLoadResult loaded = ClientConfig::Load(configFile);
  if (!loaded.config) {
    engine::Log::Error("cannot start the game: " + loaded.error);
    return false;
  }
  ClientConfig config = std::move(*loaded.config);
  const std::vector<std::string_view> overrides(options.configOverrides.begin(), options.configOverrides.end());
  if (std::string error = config.ApplyArguments(overrides); !error.empty()) {
    engine::Log::Error("cannot start the game: " + error);
    return false;
  }

  // The build's data folder (with raw/) sits next to its resources link.
  const std::filesystem::path writable =
      config.dataDir.empty() ? platform::DataFolders::DefaultWritable(kAppName) : std::filesystem::path(config.dataDir);
  const platform::DataFolders folders(writable, (resourceFolder / ".." / "data").lexically_normal());
  if (platform::Status status = folders.EnsureWritable(); !status) {
    engine::Log::Error("cannot create the data folder " + writable.string() + ": " + status.Error());
    return false;
  }

  auto settings = platform::SettingsStore::Open(writable / "settings.sqlite");
  auto credentials = platform::CredentialStore::Open(writable / platform::CredentialStore::kDefaultFileName);
  if (!settings || !credentials) {
    engine::Log::Error("cannot open the settings in " + writable.string());
    return false;
  }
  stores_->settings = std::move(settings).Value();
  stores_->credentials = std::move(credentials).Value();
  GlobalData::InstallStores(stores_->settings.get(), stores_->credentials.get());
  DataAPI::InstallRules();

  // The listeners must be known before the boot creates the network manager,
  // and the services before the boot object creates the managers.
  NetListenerRegistry& listeners = NetListenerRegistry::Global();
  listeners.Clear();
  BootServices services;
  for (const GameLibrary& library : GameLibraries()) {
    if (library.addListeners) library.addListeners(listeners);
    if (library.addServices) library.addServices(services);
  }
  BootServices::Install(std::move(services));

  BootClient(config, folders);
  for (const GameLibrary& library : GameLibraries()) {
    if (library.link) library.link();
  }
  return true;
}
