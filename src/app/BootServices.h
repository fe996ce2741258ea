#pragma once

#include <functional>
#include <string>

class IPlatformSdk;
class INetManager;
class IWindowManager;

// How the boot reaches the managers and services of later layers without
// including them. The client's main fills these before it boots; each
// accessor returns the current instance, creating it on first call, so the
// root object can create the managers in their order. An empty slot is
// skipped (the boot then runs without that layer, as the tests do). Main
// thread.
struct BootServices {
  // WindowManager::GetSingleton().
  std::function<IWindowManager&()> windowManager;
  // NetManager::GetSingleton(); creating it creates the server-message
  // listeners.
  std::function<INetManager&()> netManager;
  // GameSDK and LumenSDKListener.
  std::function<IPlatformSdk&()> platformSdk;
  // QLDataHost.source = FromServer.
  std::function<void()> useServerDataSource;
  // GlobalData.ResourceVer = the built-in resource version.
  std::function<void(const std::string&)> setResourceVer;

  // The services the boot uses; replaced as a whole.
  static void Install(BootServices services);
  [[nodiscard]] static const BootServices& Current();
};
