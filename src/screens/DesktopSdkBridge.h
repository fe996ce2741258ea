#pragma once

#include <memory>

#include "screens/ISdkBridge.h"

class DesktopTestStore;

// The bridge of the desktop build, which has no platform SDK: it answers the
// channel id as an own build (0), so every start-up takes the own-account
// road; the exit request ends the program, as the phone's exit flow does; a
// payment goes to the local servers' test store when the configuration
// names it (GameSDK::UsesTestStore), whose answer comes back as the SDK's
// pay callback; it logs and drops the other SDK requests, which a desktop
// never makes on its road. Its device identifier is a digest of the machine
// id, so the machine id itself never leaves the computer. Main thread.
class DesktopSdkBridge final : public ISdkBridge {
 public:
  static constexpr int32_t kChannel = 0;
  static constexpr const char* kExitMethod = "native_sdk_exit";
  static constexpr const char* kPayMethod = "native_sdk_pay";

  DesktopSdkBridge();
  ~DesktopSdkBridge() override;

  [[nodiscard]] int32_t CallStaticInt(std::string_view method) override;
  void CallStatic(std::string_view method, const std::vector<SdkArg>& args) override;
  [[nodiscard]] std::string DeviceIdentifier() override;
  void Poll() override;

  // The test store's payment address: the account server's, on the store's
  // path.
  [[nodiscard]] static std::string TestStoreUrl();

 private:
  // The payment call's arguments to the store; a call that does not carry
  // them is answered as a refused payment.
  void PayAtTestStore(const std::vector<SdkArg>& args);

  std::unique_ptr<DesktopTestStore> store_;
};
