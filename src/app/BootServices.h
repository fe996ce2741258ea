#pragma once

#include <functional>

#include "app/HookTable.h"

class IPlatformSdk;
class INetManager;
class IWindowManager;

// How the core reaches the managers and services of later layers without
// including them. The client's boot fills these before the boot object
// starts and refuses to start with one empty; each accessor returns the
// current instance, creating it on first call, so the root object can create
// the managers in their order. A layer's unit tests fill only what they use;
// an empty slot is then skipped. Main thread.
struct BootServices {
  // WindowManager::GetSingleton(): the window service (see WindowService()).
  std::function<IWindowManager&()> windowManager;
  // NetManager::GetSingleton(); creating it creates the server-message
  // listeners.
  std::function<INetManager&()> netManager;
  // GameSDK and LumenSDKListener.
  std::function<IPlatformSdk&()> platformSdk;
  // QLDataHost.source = FromServer.
  std::function<void()> useServerDataSource;

  // The services the boot uses; replaced as a whole.
  static void Install(BootServices services);
  [[nodiscard]] static const BootServices& Current();

  // Every slot by name, for the boot's check (app/HookTable.h).
  static constexpr std::string_view kName = "BootServices";
  static constexpr auto Slots() {
    return std::tuple{
        Slot("windowManager", &BootServices::windowManager),
        Slot("netManager", &BootServices::netManager),
        Slot("platformSdk", &BootServices::platformSdk),
        Slot("useServerDataSource", &BootServices::useServerDataSource),
    };
  }
};
