/*
 * Holds the table by which the boot hooks the game together, one row per library with a null for
 * each step it does not need. GameBoot::Boot goes through the rows adding listeners and services,
 * then loads the first scene, and only afterwards goes through them again to run the links. That
 * order matters because the link functions write into hooks owned by the clock, the window manager
 * and the network manager. Component classes are registered in a separate pass over the same rows.
 */
#include "client/GameLibraries.h"

#include <array>
#include <string>

#include "app/BootServices.h"
#include "app/TimeManager.h"
#include "assets/QLDataHost.h"
#include "battle/core/FightManager.h"
#include "battle/result/ResultClasses.h"
#include "battle/screen/BattleScreenClasses.h"
#include "client/FeatureLinks.h"
#include "data/GlobalData.h"
#include "features/bag/BagClasses.h"
#include "features/bosses/BossClasses.h"
#include "features/economy/EconomyClasses.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/pets/PetClasses.h"
#include "features/stages/StageClasses.h"
#include "net/GameRoleProxy.h"
#include "net/GameServerProxy.h"
#include "net/NetAPI.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "screens/AccountInfoWindow.h"
#include "screens/GameSDK.h"
#include "screens/LumenSDKListener.h"
#include "screens/ScreenClasses.h"
#include "screens/main/MainScreenClasses.h"
#include "ui/GameUi.h"
#include "ui/windows/WindowManager.h"

// Every link below reaches the library it is listed under from a layer
// beneath it. The managers are looked up at each call, so a link never
// outlives what it reaches.
namespace {

void AddAssetServices(BootServices& services) {
  // Installing the service changes nothing yet; the static source is switched only when the
  // service is called.
  services.useServerDataSource = [] { QLDataHost::source = QLDataHost::Source::FromServer; };
}

bool AddLoginListeners(NetListenerRegistry& registry) {
  // A refused first listener keeps the second from being added, and the false result stops the
  // boot.
  return GameServerProxy::AddTo(registry) && GameRoleProxy::AddTo(registry);
}

void AddNetServices(BootServices& services) {
  // Services are gathered before the network manager exists, so it must be fetched inside the
  // lambda and not here.
  services.netManager = []() -> INetManager& { return *NetManager::GetSingleton(); };
}

// The clock's heartbeat, reconnect count and disconnect at quit.
void LinkNet() {
  TimeManagerHooks& clock = TimeManager::GetSingleton()->Hooks();
  clock.sendHeartBeat = [] { NetAPI::GameHeartBeat(); };
  clock.resetReconnectCount = [] {
    // With no network manager there is no count to reset, so the call does nothing.
    if (NetManager* net = NetManager::Instance()) net->reConnectTimes = 0;
  };
  // The null test lets the clock call this at quit even when no network manager is there.
  clock.disConnect = [] {
    if (NetManager* net = NetManager::Instance()) net->DisConnect();
  };
}

// A row has room for one registration function, so the two groups of battle classes are joined
// here.
void RegisterBattleClasses(engine::ComponentRegistry& registry) {
  RegisterResultClasses(registry);
  RegisterBattleScreenClasses(registry);
}

// The connection's battle-speed reset and the settings' repeat-count cap.
void LinkBattle() {
  NetManager::GetSingleton()->Hooks().resetSpeed = [] { FightManager::Instance()->ResetSpeed(); };
  // The source is global, so GameBoot's destructor sets it back to null.
  GlobalData::SetAutoCountMaxSource([] { return FightManager::Instance()->autoCountMax(); });
}

void RegisterAllScreenClasses(engine::ComponentRegistry& registry) {
  RegisterScreenClasses(registry);
  RegisterMainScreenClasses(registry);
}

void AddScreenServices(BootServices& services) {
  // Returns the SDK as its interface, so callers in the lower layers need not know GameSDK.
  services.platformSdk = []() -> IPlatformSdk& { return GameSDK::Inst(); };
}

// The platform SDK as the account requests, the clock and the return to
// login reach it, and the own-account window's automatic login.
void LinkScreens() {
  // This hook set is global as well and is emptied by GameBoot's destructor.
  AccountHooks& account = AccountHttp::Hooks();
  account.deviceInfo = [] {
    // The record is filled anew on each call, so the values are those the SDK reports at that
    // moment.
    AccountDeviceInfo info;
    info.appVersion = GameSDK::GetAppVerison();
    info.plat = GameSDK::GetPlatform();
    info.language = GameSDK::Inst().GetLanguage();
    info.channel = GameSDK::ChannalId();
    info.phoneIden = GameSDK::GetPhoneIden();
    info.packName = GameSDK::GetPackName();
    return info;
  };
  account.androidSdkLogin = [](int32_t type) { GameSDK::AndroidSdkLogin(type); };

  TimeManager::GetSingleton()->Hooks().androidSdkExit = [] { GameSDK::AndroidSdkExit(); };

  WindowManagerHooks& windows = WindowManager::GetSingleton()->Hooks();
  windows.curPlatform = [] { return GameSDK::CurPlatform(); };
  windows.ChannalId = [] { return GameSDK::ChannalId(); };
  windows.AndroidSDKLogoutCallback = [](const std::string& info) {
    // The logout answer is dropped when there is no listener to take it.
    if (LumenSDKListener* listener = GameSDK::Listener()) listener->AndroidSDKLogoutCallback(info);
  };

  // The automatic login runs only while the account window is active; a missing window, or one of
  // another class, gives null and is skipped.
  NetManager::GetSingleton()->Hooks().autoLoginAccount = [] {
    auto* window = dynamic_cast<AccountInfoWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::AccountInfoWindow));
    if (window && window->IsActive) window->AutoLoginAccount();
  };
  // The SDK's answers need their receiver from the first frame on.
  static_cast<void>(GameSDK::Listener());
}

// The listeners' names as each library adds them (kListenerName of each).
constexpr std::array<std::string_view, 10> kListenerOrder = {
    "GameEmailProxy",  "GamePetProxy",  "GameEquipProxy",  "GameRoleProxy",   "GameServerProxy",
    "GameStageProxy",  "GameTaskProxy", "GameArenaProxy",  "GameChargeProxy", "GameChallengeProxy",
};

// The columns are name, addListeners, registerClasses, addServices and link. Each step has its own
// function type, so a function put in the wrong column does not compile. The boot runs each step
// in row order, so moving a row also moves its listeners, services and links.
const std::array kLibraries = {
    GameLibrary{"assets", nullptr, nullptr, AddAssetServices, nullptr},
    GameLibrary{"net", AddLoginListeners, nullptr, AddNetServices, LinkNet},
    GameLibrary{"ui", nullptr, RegisterGameUiClasses, AddGameUiServices, nullptr},
    GameLibrary{"battle", nullptr, RegisterBattleClasses, nullptr, LinkBattle},
    GameLibrary{"screens", nullptr, RegisterAllScreenClasses, AddScreenServices, LinkScreens},
    GameLibrary{"stages", AddStageListeners, RegisterStageClasses, nullptr, LinkStages},
    GameLibrary{"equipment", AddEquipmentListeners, RegisterEquipmentClasses, nullptr, nullptr},
    GameLibrary{"bag", nullptr, RegisterBagClasses, nullptr, LinkBag},
    GameLibrary{"pets", AddPetListeners, RegisterPetClasses, nullptr, nullptr},
    GameLibrary{"bosses", AddBossListeners, RegisterBossClasses, nullptr, nullptr},
    GameLibrary{"economy", AddEconomyListeners, RegisterEconomyClasses, nullptr, nullptr},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const GameLibrary> GameLibraries() { return kLibraries; }

std::span<const std::string_view> GameListenerOrder() { return kListenerOrder; }

// Compares names exactly, and the pointer returned leads into the static table, so the caller must
// not free it.
const GameLibrary* FindGameLibrary(std::string_view name) {
  for (const GameLibrary& library : kLibraries) {
    if (library.name == name) return &library;
  }
  return nullptr;
}
