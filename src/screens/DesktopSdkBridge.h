#pragma once

#include "screens/ISdkBridge.h"

// The bridge of the desktop build, which has no platform SDK: it answers the
// channel id as an own build (0), so every start-up takes the own-account
// road; the exit request ends the program, as the phone's exit flow does;
// it logs and drops the other SDK requests, which a desktop never makes on
// that road. Its device identifier is a digest of the machine id, so the
// machine id itself never leaves the computer. Main thread.
class DesktopSdkBridge final : public ISdkBridge {
 public:
  static constexpr int32_t kChannel = 0;
  static constexpr const char* kExitMethod = "native_sdk_exit";

  [[nodiscard]] int32_t CallStaticInt(std::string_view method) override;
  void CallStatic(std::string_view method, const std::vector<SdkArg>& args) override;
  [[nodiscard]] std::string DeviceIdentifier() override;
};
