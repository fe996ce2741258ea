/*
 * Fills the callback slots of the account requests, the window manager and the network manager
 * with calls into GameSDK and the login windows, so those lower layers need not include them. The
 * account slots come first because they need no engine; the managers' slots follow only when one
 * exists.
 */
#include "screens/ScreenHooks.h"

#include "assets/QLDataHost.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "screens/AccountInfoWindow.h"
#include "screens/GameSDK.h"
#include "screens/LumenSDKListener.h"
#include "ui/windows/WindowManager.h"

namespace {

void InstallAccountHooks() {
  // Assigned anew at each call; the lambdas capture nothing, so repeating this changes nothing.
  AccountHooks& hooks = AccountHttp::Hooks();
  hooks.deviceInfo = [] {
    AccountDeviceInfo info;
    info.appVersion = GameSDK::GetAppVerison();
    info.plat = GameSDK::GetPlatform();
    info.language = GameSDK::Inst().GetLanguage();
    info.channel = GameSDK::ChannalId();
    info.phoneIden = GameSDK::GetPhoneIden();
    info.packName = GameSDK::GetPackName();
    return info;
  };
  hooks.androidSdkLogin = [](int32_t type) { GameSDK::AndroidSdkLogin(type); };
  hooks.quitApplication = [] { engine::Application::Quit(); };
  hooks.setResourceUrl = [](const std::string& url) { QLDataHost::SetUrl(url); };
  // The slot carries a plain integer, which is turned into a WindowID only here.
  hooks.openWindow = [](int32_t windowId) { WindowManager::GetSingleton()->OpenWindow(static_cast<WindowID>(windowId)); };
}

}  // namespace

void InstallScreenHooks() {
  InstallAccountHooks();
  if (!engine::Engine::Exists()) return;
  WindowManagerHooks& windows = WindowManager::GetSingleton()->Hooks();
  windows.curPlatform = [] { return GameSDK::CurPlatform(); };
  windows.ChannalId = [] { return GameSDK::ChannalId(); };
  windows.AndroidSDKLogoutCallback = [](const std::string& info) {
    // The listener is looked up when the logout arrives, and the message is dropped when there is
    // none.
    if (LumenSDKListener* listener = GameSDK::Listener()) listener->AndroidSDKLogoutCallback(info);
  };
  NetManagerHooks& net = NetManager::GetSingleton()->Hooks();
  // Filled only while empty, so a handler installed earlier stays.
  if (!net.autoLoginAccount) {
    net.autoLoginAccount = [] {
      auto* window = dynamic_cast<AccountInfoWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::AccountInfoWindow));
      // The cast gives null when the window does not exist or has another class; a hidden account
      // window does not log in either.
      if (window && window->IsActive) window->AutoLoginAccount();
    };
  }
  // The boot attaches the listener when it knows the SDK; this makes sure
  // the SDK's answers have a receiver either way.
  static_cast<void>(GameSDK::Listener());
}
