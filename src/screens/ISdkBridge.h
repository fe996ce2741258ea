#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One boxed argument of a bridge call, in the Java types the SDK expects.
using SdkArg = std::variant<int32_t, int64_t, float, std::string>;

// The platform SDK as the client reaches it: static methods of the SDK's
// bridge class called by name with boxed arguments. None returns the result
// of the SDK's work; the SDK answers later by posting a text message for the
// listener (GameSDK::Messages), never from inside the call. The Android build
// speaks JNI; the desktop has DesktopSdkBridge and tests a scriptable double.
// Main thread only.
class ISdkBridge {
 public:
  virtual ~ISdkBridge() = default;

  // A method that returns an int (the channel id, the QQ-group page).
  [[nodiscard]] virtual int32_t CallStaticInt(std::string_view method) = 0;
  // A method without a result.
  virtual void CallStatic(std::string_view method, const std::vector<SdkArg>& args) = 0;
  // The platform's unique identifier of this device; empty when it has none.
  [[nodiscard]] virtual std::string DeviceIdentifier() = 0;
  // The SDK's own work between frames (the desktop's store requests), once
  // a frame before its answers are taken.
  virtual void Poll() {}
};
