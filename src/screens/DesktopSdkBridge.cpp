#include "screens/DesktopSdkBridge.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Md5.h"

namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
// Salts the digest so this identifier matches no other program's.
constexpr const char* kDeviceIdSalt = "idle-client-device:";

}  // namespace

int32_t DesktopSdkBridge::CallStaticInt(std::string_view method) {
  if (method == "native_sdk_channalid") return kChannel;
  engine::Log::Info("desktop SDK: " + std::string(method) + " is not available");
  return 0;
}

void DesktopSdkBridge::CallStatic(std::string_view method, const std::vector<SdkArg>& /*args*/) {
  // The desktop's exit flow is the end of the program: the frame loop stops
  // after this frame and the client exits normally.
  if (method == kExitMethod) {
    engine::Log::Info("desktop SDK: exit");
    if (engine::Engine::Exists()) engine::Application::Quit();
    return;
  }
  // The arguments may carry order bodies and role data: only the name is logged.
  engine::Log::Info("desktop SDK: " + std::string(method) + " is not available");
}

std::string DesktopSdkBridge::DeviceIdentifier() {
  std::ifstream file(kMachineIdFile);
  std::string machineId;
  if (!file || !std::getline(file, machineId) || machineId.empty()) return {};
  return platform::Md5Hex(kDeviceIdSalt + machineId);
}
