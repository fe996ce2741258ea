#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/HookTable.h"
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

// What the account-server requests reach in the platform-SDK layer: the
// device values and the SDK login (windows go through the window service).
// The client's boot fills both and refuses to start with one empty; with no
// device source the desktop values are sent, as the account tests do. Main
// thread.
struct AccountHooks {
  // The common fields; when empty, DefaultDeviceInfo() is sent.
  std::function<AccountDeviceInfo()> deviceInfo;
  // GameSDK::AndroidSdkLogin(type).
  std::function<void(int32_t type)> androidSdkLogin;

  // Every slot by name, for the boot's check (app/HookTable.h).
  static constexpr std::string_view kName = "AccountHooks";
  static constexpr auto Slots() {
    return std::tuple{
        Slot("deviceInfo", &AccountHooks::deviceInfo),
        Slot("androidSdkLogin", &AccountHooks::androidSdkLogin),
    };
  }
};

// The desktop values: the configured client version, platform 1 unless the
// boot object names "Android", the logging facade's language, channel 0 (an
// own build, pack "office") and "A-" with no device identifier.
[[nodiscard]] AccountDeviceInfo DefaultDeviceInfo();

// The name the account server knows a language by: "zhCN", "zhHantCN",
// "English" or "None".
[[nodiscard]] const char* LanguageName(eLanguage language);
