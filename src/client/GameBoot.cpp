#include "client/GameBoot.h"

#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/ClientBoot.h"
#include "app/ClientConfig.h"
#include "app/PathHelper.h"
#include "assets/ResourceManager.h"
#include "client/LinkCheck.h"
#include "data/DataAPI.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "net/NetListenerRegistry.h"
#include "net/account/AccountHttp.h"
#include "platform/CredentialStore.h"
#include "platform/DataFolders.h"
#include "platform/SettingsStore.h"
#include "platform/WebClient.h"
#include "proto/MessageRegistry.h"
#include "screens/GameSDK.h"

namespace {

constexpr std::string_view kAppName = "idle-client";
// The first scene: the boot object alone, as in the game's scene 0.
constexpr const char* kFirstScene = "Start";

bool Refuse(const std::string& why) {
  engine::Log::Error("cannot start the game: " + why);
  return false;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

struct GameBoot::Stores {
  std::unique_ptr<platform::SettingsStore> settings;
  std::unique_ptr<platform::CredentialStore> credentials;
  bool ownsBridge = false;
  // Builds the message table (every schema file's descriptors) while the
  // boot and the login go on; the first message sent waits for it if need be.
  std::thread messageTable;
};

GameBoot::GameBoot() : stores_(std::make_unique<Stores>()) {}

GameBoot::~GameBoot() {
  if (stores_->messageTable.joinable()) stores_->messageTable.join();
  // What the boot installed ends with it, so no link outlives what it reaches.
  GlobalData::InstallStores(nullptr, nullptr);
  GlobalData::SetAutoCountMaxSource(nullptr);
  PathHelper::SetPersistentFolderSource(nullptr);
  BootServices::Install({});
  AccountHttp::Hooks() = {};
  NetListenerRegistry::Global().Clear();
  if (stores_->ownsBridge) GameSDK::SetBridge(nullptr);
}

void GameBoot::RegisterClasses(engine::Engine& engine) {
  for (const GameLibrary& library : GameLibraries()) {
    if (library.registerClasses) library.registerClasses(engine.Components());
  }
}

bool GameBoot::Boot(const BootInputs& inputs, std::span<const GameLibrary> libraries) {
  // The login is the client's first web request, a few frames on: the web
  // library opens meanwhile on a thread of its own instead of in its way.
  platform::WebClient::OpenLibraryInBackground();
  if (!stores_->messageTable.joinable()) {
    stores_->messageTable = std::thread([] { static_cast<void>(MessageRegistry::Generated()); });
  }
  const ClientOptions& options = inputs.options;
  const std::string configFile = options.configFile.empty()
                                     ? (inputs.resourceFolder / "config" / "client.json").string()
                                     : options.configFile;
  ClientConfigLoadResult loaded = ClientConfig::Load(configFile);
  if (!loaded.config) return Refuse(loaded.error);
  ClientConfig config = std::move(*loaded.config);
  const std::vector<std::string_view> overrides(options.configOverrides.begin(), options.configOverrides.end());
  if (std::string error = config.ApplyArguments(overrides); !error.empty()) return Refuse(error);

  // Every file the client writes lies below this one absolute folder,
  // whatever folder the process was started from.
  std::error_code error;
  writable_ = std::filesystem::absolute(
      config.dataDir.empty() ? platform::DataFolders::DefaultWritable(kAppName) : std::filesystem::path(config.dataDir),
      error).lexically_normal();
  if (error) return Refuse("no writable data folder: " + error.message());
  // The build's data folder (with raw/) sits next to its resources link.
  const std::filesystem::path readOnly = inputs.readOnlyFolder.empty()
                                             ? (inputs.resourceFolder / ".." / "data").lexically_normal()
                                             : inputs.readOnlyFolder;
  const platform::DataFolders folders(writable_, readOnly);
  if (platform::Status status = folders.EnsureWritable(); !status) {
    return Refuse("cannot create the data folder " + writable_.string() + ": " + status.Error());
  }
  auto settings = platform::SettingsStore::Open(writable_ / "settings.sqlite");
  auto credentials = platform::CredentialStore::Open(writable_ / platform::CredentialStore::kDefaultFileName);
  if (!settings || !credentials) {
    return Refuse("cannot open the settings in " + writable_.string() + ": " +
                  (settings ? credentials.Error() : settings.Error()));
  }
  stores_->settings = std::move(settings).Value();
  stores_->credentials = std::move(credentials).Value();
  GlobalData::InstallStores(stores_->settings.get(), stores_->credentials.get());
  DataAPI::InstallRules();
  // The game's own files below the persistent folder (the log, the local
  // archive with the pending purchase) belong in the writable data folder,
  // under the application identifier, wherever the client was started from.
  PathHelper::SetPersistentFolderSource([root = writable_.string()] { return root; });
  LocalArchive::SetApplicationIdentifier(ResourceManager::ApplicationIdentifier());
  if (inputs.sdkBridge) {
    GameSDK::SetBridge(inputs.sdkBridge);
    stores_->ownsBridge = true;
  }

  // The listeners must be known before the boot creates the network manager,
  // and the services before the boot object creates the managers.
  NetListenerRegistry& listeners = NetListenerRegistry::Global();
  listeners.Declare(GameListenerOrder());
  BootServices services;
  for (const GameLibrary& library : libraries) {
    if (library.addListeners && !library.addListeners(listeners)) {
      return Refuse("the " + std::string(library.name) + " library's listeners were refused");
    }
    if (library.addServices) library.addServices(services);
  }
  BootServices::Install(std::move(services));

  ConfigureClient(config, folders);
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  scenes.RegisterScene(kFirstScene, [config] { CreateBootObject(config); });
  scenes.LoadScene(kFirstScene);
  for (const GameLibrary& library : libraries) {
    if (library.link) library.link();
  }

  if (const std::vector<std::string> missing = MissingLinks(); !missing.empty()) {
    return Refuse("links left empty: " + Joined(missing));
  }
  return true;
}
