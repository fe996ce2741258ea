#include "screens/DesktopSdkBridge.h"

#include <cmath>
#include <fstream>

#include "app/ClientConfig.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Md5.h"
#include "screens/DesktopTestStore.h"
#include "screens/GameSDK.h"

namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
// Salts the digest so this identifier matches no other program's.
constexpr const char* kDeviceIdSalt = "idle-client-device:";
constexpr const char* kBadPayment = "支付参数错误";
// The payment call's arguments: name, description, price, item id, server
// id, order number, role id.
constexpr std::size_t kPayArgs = 7;

template <typename T>
const T* Arg(const std::vector<SdkArg>& args, std::size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

}  // namespace

DesktopSdkBridge::DesktopSdkBridge() = default;

DesktopSdkBridge::~DesktopSdkBridge() = default;

int32_t DesktopSdkBridge::CallStaticInt(std::string_view method) {
  if (method == "native_sdk_channalid") return kChannel;
  engine::Log::Info("desktop SDK: " + std::string(method) + " is not available");
  return 0;
}

void DesktopSdkBridge::CallStatic(std::string_view method, const std::vector<SdkArg>& args) {
  // The desktop's exit flow is the end of the program: the frame loop stops
  // after this frame and the client exits normally.
  if (method == kExitMethod) {
    engine::Log::Info("desktop SDK: exit");
    if (engine::Engine::Exists()) engine::Application::Quit();
    return;
  }
  if (method == kPayMethod && GameSDK::UsesTestStore()) return PayAtTestStore(args);
  // The arguments may carry order bodies and role data: only the name is logged.
  engine::Log::Info("desktop SDK: " + std::string(method) + " is not available");
}

std::string DesktopSdkBridge::DeviceIdentifier() {
  std::ifstream file(kMachineIdFile);
  std::string machineId;
  if (!file || !std::getline(file, machineId) || machineId.empty()) return {};
  return platform::Md5Hex(kDeviceIdSalt + machineId);
}

void DesktopSdkBridge::Poll() {
  if (store_) store_->Poll();
}

std::string DesktopSdkBridge::TestStoreUrl() {
  const ClientConfig::AccountServer& account = ClientConfig::Active().accountServer;
  return account.scheme + "://" + account.host + ":" + std::to_string(account.port) + DesktopTestStore::kPayPath;
}

void DesktopSdkBridge::PayAtTestStore(const std::vector<SdkArg>& args) {
  const float* price = Arg<float>(args, 2);
  const std::string* itemId = Arg<std::string>(args, 3);
  const std::string* orderId = Arg<std::string>(args, 5);
  const int64_t* roleId = Arg<int64_t>(args, 6);
  DesktopTestStore::Order order;
  if (orderId) order.orderId = *orderId;
  if (args.size() != kPayArgs || !price || !itemId || !orderId || !roleId || !std::isfinite(*price) ||
      *price <= 0.0f || *price > 1e6f) {
    engine::Log::Error("desktop SDK: a payment call without its order, item, price or role");
    GameSDK::Messages().Post("AndroidSDKPayCallback", DesktopTestStore::RefusedAnswer(order, kBadPayment));
    return;
  }
  order.itemId = *itemId;
  order.price = static_cast<int32_t>(std::lround(*price));
  order.roleId = *roleId;
  if (!store_) store_ = std::make_unique<DesktopTestStore>();
  store_->Pay(TestStoreUrl(), std::move(order));
}
