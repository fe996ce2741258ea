#include "app/ClientBoot.h"

#include "app/Encrypter.h"
#include "app/GameSettings.h"
#include "app/GameStart.h"
#include "app/PathHelper.h"
#include "engine/GameObject.h"
#include "platform/DataFolders.h"

void ConfigureClient(const ClientConfig& config, const platform::DataFolders& folders) {
  ClientConfig::Install(config);
  Encrypter::Configure(config);
  GameSettings::Initialize({folders.Writable().string(), folders.ReadOnly().string(), config.hiddenModeDigests});
  // The client's own files (the log, the purchases waiting for their
  // confirmation) go under the writable folder, never the working folder.
  PathHelper::SetPersistentFolderSource([writable = folders.Writable().string()] { return writable; });
}

engine::GameObject& CreateBootObject(const ClientConfig& config) {
  engine::GameObject& boot = engine::GameObject::Create("GameStart");
  boot.AddComponent<GameStart>(config);
  return boot;
}

engine::GameObject& BootClient(const ClientConfig& config, const platform::DataFolders& folders) {
  ConfigureClient(config, folders);
  return CreateBootObject(config);
}
