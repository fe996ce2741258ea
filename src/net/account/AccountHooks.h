#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/eLanguage.h"

// The device and channel values every account request carries (the common
// fields), as the platform-SDK bridge reports them.
struct AccountDeviceInfo {
  // GameSDK.GetAppVerison: the client version.
  std::string appVersion;
  // GameSDK.GetPlatform: 2 on Android, 1 elsewhere.
  int32_t plat = 1;
  eLanguage language = eLanguage::zhCN;
  // GameSDK.ChannalId.
  int32_t channel = 0;
  // GameSDK.GetPhoneIden: "A-" and the device's unique identifier.
  std::string phoneIden;
  // GameSDK.GetPackName: the channel's package label.
  std::string packName;
};

// What the account-server requests reach in later subsystems, filled in by
// each of them at start-up (the window manager the popups and windows, the
// platform bridge the device values, the SDK login and the quit, the resource
// host its base URL). A slot left empty is skipped, so the requests run on
// their own in tests and before those subsystems exist. Main thread.
struct AccountHooks {
  // The common fields; when empty, DefaultDeviceInfo() is sent.
  std::function<AccountDeviceInfo()> deviceInfo;

  // WindowManager::OpenOneBtnPopup(text, ok): OK closes the popup, then runs
  // ok when there is one.
  std::function<void(const std::string& text, std::function<void()> ok)> openOneBtnPopup;
  // The tip window (TipWindow, 42) with one text.
  std::function<void(const std::string& text)> showTip;
  // WindowManager::OpenWindow(id) without arguments.
  std::function<void(int32_t windowId)> openWindow;
  // GameSDK::AndroidSdkLogin(type).
  std::function<void(int32_t type)> androidSdkLogin;
  // Quits the application (the forced-update popup's OK).
  std::function<void()> quitApplication;
  // QLDataHost.SetUrl: the base URL of the resource server.
  std::function<void(const std::string& url)> setResourceUrl;
};

// The desktop values: the configured client version, platform 1 unless the
// boot object names "Android", the logging facade's language, channel 0 (an
// own build, pack "office") and "A-" with no device identifier.
[[nodiscard]] AccountDeviceInfo DefaultDeviceInfo();

// The name the account server knows a language by: "zhCN", "zhHantCN",
// "English" or "None".
[[nodiscard]] const char* LanguageName(eLanguage language);
