/*
 * Brings up the root component and the managers. StartGameEngine adds the component once; Awake
 * then touches each manager in turn so that it exists before the next one starts, and skips a
 * service that is not set.
 */
#include "app/GameEngine.h"

#include "app/AsyncManager.h"
#include "app/BootServices.h"
#include "app/INetManager.h"
#include "app/IPlatformSdk.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "engine/SceneManager.h"

GameEngine& GameEngine::StartGameEngine(engine::GameObject& host) {
  if (!inst_) {
    GameEngine& root = host.AddComponent<GameEngine>();
    inst_ = &root;
    engine::DontDestroyOnLoad(host);
  }
  if (const auto& sdk = BootServices::Current().platformSdk) lumenSDKListener_ = &sdk().GetOrAddListener(host);
  return *inst_;
}

void GameEngine::Awake() {
  // Set before the managers are created, so Inst() already answers while they initialise.
  inst_ = this;
  const BootServices& services = BootServices::Current();
  (void)DataManager::GetSingleton();
  if (services.windowManager) (void)services.windowManager();
  (void)NotifierManager::GetSingleton();
  (void)TimeManager::GetSingleton();
  if (services.netManager) (void)services.netManager();
  (void)AsyncManager::GetSingleton();
}

void GameEngine::ResetData() {
  if (DataManager* store = DataManager::GetSingleton()) store->ResetData();
  WindowService().ResetData();
}
