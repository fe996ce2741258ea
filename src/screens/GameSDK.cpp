/*
 * Turns the game's platform questions and requests into calls by method name on one replaceable
 * bridge. The bridge sits in a single slot that is filled with the desktop one when found empty,
 * and answers travel the other way through the shared message queue to the listener. Platform and
 * version texts come from the boot object, so they are empty until the engine and that object
 * exist. The channel and platform tests build on each other and decide which login and payment
 * road the callers take.
 */
#include "screens/GameSDK.h"

#include <array>
#include <utility>

#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/GameEngine.h"
#include "app/GameStart.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeCsvData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/NetAPI.h"
#include "screens/DesktopSdkBridge.h"
#include "screens/LumenSDKListener.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kSdkLoginOverlayMode = 2;
constexpr int32_t kFirstSdkChannel = 3;

struct PackLabel {
  int32_t channel;
  const char* label;
};
constexpr std::array<PackLabel, 7> kPackLabels{{{2, "lumen_qrx"},
                                                 {3, "lumen_yyb"},
                                                 {4, "lumen_mi"},
                                                 {5, "lumen_oppo"},
                                                 {6, "lumen_hw_hms"},
                                                 {7, "lumen_hw_android"},
                                                 {8, "lumen_vivo"}}};
constexpr const char* kOwnPackLabel = "office";

// A function-local static is built at its first use, so the slot is ready however early SetBridge
// or Bridge is called.
std::shared_ptr<ISdkBridge>& BridgeSlot() {
  static std::shared_ptr<ISdkBridge> bridge;
  return bridge;
}

}  // namespace

GameSDK& GameSDK::Inst() {
  static GameSDK sdk;
  return sdk;
}

void GameSDK::SetBridge(std::shared_ptr<ISdkBridge> bridge) { BridgeSlot() = std::move(bridge); }

// The reference lasts only as long as the slot holds that bridge. SetBridge may destroy it, so
// fetch it anew for each call instead of keeping it.
ISdkBridge& GameSDK::Bridge() {
  std::shared_ptr<ISdkBridge>& bridge = BridgeSlot();
  if (!bridge) bridge = std::make_shared<DesktopSdkBridge>();
  return *bridge;
}

SdkMessageQueue& GameSDK::Messages() {
  static SdkMessageQueue queue;
  return queue;
}

int32_t GameSDK::ChannalId() { return Bridge().CallStaticInt("native_sdk_channalid"); }

// Channel 4 matches at the third comparison and gives "lumen_mi"; channel 0 matches none of the
// seven and gives the own label.
std::string GameSDK::GetPackName() {
  // Each comparison asks the bridge again, as the channel is never cached.
  for (const PackLabel& pack : kPackLabels) {
    if (ChannalId() == pack.channel) return pack.label;
  }
  return kOwnPackLabel;
}

std::string GameSDK::CurPlatform() {
  // The engine is checked before GameStart::Inst is asked, so this can be called without a running
  // engine and then gives an empty text.
  const GameStart* boot = engine::Engine::Exists() ? GameStart::Inst() : nullptr;
  return boot ? boot->curPlatform : std::string();
}

int32_t GameSDK::GetPlatform() { return CurPlatform() == "Android" ? kPlatformAndroid : kPlatformOther; }

bool GameSDK::IsSdkChannel() { return CurPlatform() == "Android" && ChannalId() >= kFirstSdkChannel; }

// DesktopSdkBridge asks this too before it sends a payment to the store, so the paying and the
// reporting of a purchase follow the same switch.
bool GameSDK::UsesTestStore() { return CurPlatform() == "PC" && ClientConfig::Active().testStore; }

bool GameSDK::ClientReportsPayments() {
  const int32_t channel = ChannalId();
  return channel == 6 || channel == 7 || UsesTestStore();
}

// The result is never empty: a bridge without an identifier leaves the bare prefix "A-", so
// callers cannot detect a missing one by testing for an empty text.
std::string GameSDK::GetPhoneIden() {
  std::string iden = "A-" + Bridge().DeviceIdentifier();
  Debuger::Log("PhoneIden = " + iden);
  return iden;
}

std::string GameSDK::GetAppVerison() {
  const GameStart* boot = engine::Engine::Exists() ? GameStart::Inst() : nullptr;
  return boot ? boot->ClientVer : std::string();
}

// A saved None means that no language was chosen, and Debuger's default applies; another saved
// number is cast without a range check.
eLanguage GameSDK::GetLanguage() {
  const int32_t saved = GlobalData::GetLanguage();
  if (saved == static_cast<int32_t>(eLanguage::None)) return Debuger::language;
  return static_cast<eLanguage>(saved);
}

void GameSDK::AndroidSdkInit() { Bridge().CallStatic("native_sdk_init", {}); }

void GameSDK::AndroidSdkLogin(int32_t type) {
  // The overlay needs the window manager and is left out without an engine; the login request goes
  // to the bridge either way.
  if (engine::Engine::Exists()) {
    WindowManager::GetSingleton()->OpenWindow(WindowID::ConnectServerWindow, {kSdkLoginOverlayMode});
  }
  Bridge().CallStatic("native_sdk_login", {type});
}

void GameSDK::AndroidSdkExit() { Bridge().CallStatic("native_sdk_exit", {}); }

void GameSDK::AndroidSdkReport() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // The server record is keyed by the player's serverUID, so it can only be looked up once the
  // player record is there.
  const ServerInfoData* server = user ? DataManager::Get<ServerInfoData>(RecordKey::Int(user->serverUID)) : nullptr;
  if (!user || !server) {
    engine::Log::Warning("GameSDK: no role report without the player and the server records");
    return;
  }
  Bridge().CallStatic("native_sdk_reprotrole", {std::to_string(user->roleId), std::to_string(user->level), user->Name,
                                                std::to_string(user->serverUID), server->name});
}

// The bridge receives these by position and by exact type, in another order than the parameters
// here. DesktopSdkBridge reads the price as a float at index 2, the item id at 3, the order number
// at 5 and the role as int64_t at 6; a changed type or place makes it refuse the payment.
void GameSDK::AndroidSdkPay(const std::string& itemId, const std::string& name, const std::string& desc, float price,
                            const std::string& serverId, const std::string& sn, int64_t roleId) {
  // The Java side takes the item id fourth.
  Bridge().CallStatic("native_sdk_pay", {name, desc, price, itemId, serverId, sn, roleId});
}

// The order bodies are signed payment requests: only their size is logged.
void GameSDK::WXPay(const std::string& content) {
  Debuger::Log("WXPay (" + std::to_string(content.size()) + " bytes)");
  Bridge().CallStatic("native_sdk_wxpay", {content});
}

void GameSDK::AliPay(const std::string& content) {
  Debuger::Log("AliPay (" + std::to_string(content.size()) + " bytes)");
  Bridge().CallStatic("native_sdk_alipay", {content});
}

void GameSDK::IOSIAP_Pay(int32_t productId, const std::string& /*selfOrder*/, const std::string& /*serverId*/) {
  // No store purchase starts here, so no busy overlay is shown for one:
  // nothing would ever close it.
  const ChargeCsvData* row = DataManager::Get<ChargeCsvData>(RecordKey::Int(productId));
  // Only a charge row with a store product id leads to a heartbeat; an unknown product or an empty
  // id does nothing.
  if (row && !row->productId.empty()) NetAPI::GameHeartBeat();
}

int32_t GameSDK::InAppToQQ() { return Bridge().CallStaticInt("native_inapptoqq"); }
void GameSDK::WXSDKSession() { Bridge().CallStatic("native_wxsdkSession", {}); }
void GameSDK::WXSDKTimeline() { Bridge().CallStatic("native_wxsdkTimeline", {}); }
void GameSDK::QQSDKDirectional() { Bridge().CallStatic("native_qqsdkdirectional", {}); }
void GameSDK::QQSDKToQzone() { Bridge().CallStatic("native_qqsdktoqzone", {}); }

// Adds a listener only when the host has none, so repeated calls return the same component.
engine::Component& GameSDK::GetOrAddListener(engine::GameObject& host) {
  if (auto* listener = host.GetComponent<LumenSDKListener>()) return *listener;
  return host.AddComponent<LumenSDKListener>();
}

// Prefers the listener GameEngine holds; a null or a component of another type fails the
// dynamic_cast and falls through to the boot object. The static_cast below relies on
// GetOrAddListener returning nothing but a LumenSDKListener.
LumenSDKListener* GameSDK::Listener() {
  if (auto* attached = dynamic_cast<LumenSDKListener*>(GameEngine::LumenSDKListener())) return attached;
  if (!engine::Engine::Exists()) return nullptr;
  GameStart* boot = GameStart::Inst();
  if (!boot) return nullptr;
  return &static_cast<LumenSDKListener&>(Inst().GetOrAddListener(boot->CachedGameObject()));
}
