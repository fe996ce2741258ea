#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/IPlatformSdk.h"
#include "screens/ISdkBridge.h"
#include "screens/SdkMessageQueue.h"

class LumenSDKListener;

// The one place the client reaches the platform SDK, and where the rest of
// the game asks which platform, channel, device, version and language it runs
// with. Every SDK request is a call of a static method of the SDK's bridge
// class by name; the answers come later as text messages for
// LumenSDKListener. Nothing here caches the channel or the platform: each is
// asked again at every use. The bridge is made on first use (the desktop
// one unless a test or the Android build set another) and kept for the run.
// Static operations on the main thread; the single instance exists only to
// serve the boot as its IPlatformSdk.
class GameSDK final : public IPlatformSdk {
 public:
  static constexpr const char* kBridgeClass = "com.brightoak.lumenfieldsaga.HCSDK";
  // GetPlatform.
  static constexpr int32_t kPlatformAndroid = 2;
  static constexpr int32_t kPlatformOther = 1;

  [[nodiscard]] static GameSDK& Inst();

  // Replaces the bridge (tests, the Android build); nullptr goes back to the
  // desktop one at the next use.
  static void SetBridge(std::shared_ptr<ISdkBridge> bridge);
  [[nodiscard]] static ISdkBridge& Bridge();
  // Where bridges post the SDK's answers.
  [[nodiscard]] static SdkMessageQueue& Messages();

  [[nodiscard]] static int32_t ChannalId();
  [[nodiscard]] static std::string GetPackName();
  // 2 on "Android", 1 on anything else, set or not.
  [[nodiscard]] static int32_t GetPlatform();
  // The platform text recorded at start-up; empty before it.
  [[nodiscard]] static std::string CurPlatform();
  [[nodiscard]] static std::string GetPhoneIden();
  [[nodiscard]] static std::string GetAppVerison();
  [[nodiscard]] static bool GetIsiPhoneX() { return true; }
  // The SDK-channel test: Android with a channel above 2.
  [[nodiscard]] static bool IsSdkChannel();
  // On "PC" with the configuration's test store on, a purchase is paid by
  // the local servers' test store through the SDK's payment call; else
  // nothing pays on the desktop.
  [[nodiscard]] static bool UsesTestStore();
  // Whether the client reports a payment to the game server itself: the
  // SDKs of channels 6 and 7 leave that to it, and so does the test store.
  [[nodiscard]] static bool ClientReportsPayments();

  static void AndroidSdkInit();
  // Shows the busy overlay in its SDK-login mode, then asks the SDK to log in.
  static void AndroidSdkLogin(int32_t type);
  static void AndroidSdkExit();
  // Reports the player's role and server; skipped (and logged) when either
  // record is missing.
  static void AndroidSdkReport();
  static void AndroidSdkPay(const std::string& itemId, const std::string& name, const std::string& desc, float price,
                            const std::string& serverId, const std::string& sn, int64_t roleId);
  static void WXPay(const std::string& content);
  static void AliPay(const std::string& content);
  static void IOSIAP_Pay(int32_t productId, const std::string& selfOrder, const std::string& serverId);
  static void iOSInAppScore() {}
  // 1 when the QQ group page was opened.
  [[nodiscard]] static int32_t InAppToQQ();
  static void WXSDKSession();
  static void WXSDKTimeline();
  static void QQSDKDirectional();
  static void QQSDKToQzone();

  // IPlatformSdk.
  [[nodiscard]] eLanguage GetLanguage() override;
  engine::Component& GetOrAddListener(engine::GameObject& host) override;
  // The listener the boot attached, or one added to the boot object now;
  // nullptr before there is a boot object.
  [[nodiscard]] static LumenSDKListener* Listener();

 private:
  GameSDK() = default;
};
