#include "client/LinkCheck.h"

#include <functional>
#include <string_view>
#include <utility>

#include "app/BootServices.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "assets/ResourceManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/EquipRecordBuilder.h"
#include "engine/FindObjects.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "ui/windows/WindowManager.h"

namespace {

struct Link {
  std::string_view name;
  std::function<bool()> filled;
};

// A manager's hook, missing also when the manager itself does not exist.
template <typename Manager, typename Read>
std::function<bool()> HookOf(Read read) {
  return [read] {
    Manager* manager = engine::FindObjectOfType<Manager>();
    return manager && static_cast<bool>(read(manager->Hooks()));
  };
}

// Both writable roots must be the same absolute folder: the log beside the
// archive, both below the writable data folder.
bool RootsAgree() {
  const std::string archive = LocalArchive::PersistentDataPathRoot();
  const std::string cache = PathHelper::GetPathFromPersistentPath(ResourceManager::ApplicationIdentifier());
  return !archive.empty() && archive.front() == '/' && archive == cache;
}

std::vector<Link> Links() {
  const BootServices& services = BootServices::Current();
  return {
      {"BootServices.windowManager", [&services] { return static_cast<bool>(services.windowManager); }},
      {"BootServices.netManager", [&services] { return static_cast<bool>(services.netManager); }},
      {"BootServices.platformSdk", [&services] { return static_cast<bool>(services.platformSdk); }},
      {"BootServices.useServerDataSource", [&services] { return static_cast<bool>(services.useServerDataSource); }},
      {"TimeManagerHooks.sendHeartBeat", HookOf<TimeManager>([](auto& hooks) { return hooks.sendHeartBeat; })},
      {"TimeManagerHooks.resetReconnectCount",
       HookOf<TimeManager>([](auto& hooks) { return hooks.resetReconnectCount; })},
      {"TimeManagerHooks.disConnect", HookOf<TimeManager>([](auto& hooks) { return hooks.disConnect; })},
      {"TimeManagerHooks.androidSdkExit", HookOf<TimeManager>([](auto& hooks) { return hooks.androidSdkExit; })},
      {"TimeManagerHooks.reAutoAdventure", HookOf<TimeManager>([](auto& hooks) { return hooks.reAutoAdventure; })},
      {"TimeManagerHooks.bagAutoAdventure", HookOf<TimeManager>([](auto& hooks) { return hooks.bagAutoAdventure; })},
      {"NetManagerHooks.resetSpeed", HookOf<NetManager>([](auto& hooks) { return hooks.resetSpeed; })},
      {"NetManagerHooks.autoLoginAccount", HookOf<NetManager>([](auto& hooks) { return hooks.autoLoginAccount; })},
      {"WindowManagerHooks.curPlatform", HookOf<WindowManager>([](auto& hooks) { return hooks.curPlatform; })},
      {"WindowManagerHooks.ChannalId", HookOf<WindowManager>([](auto& hooks) { return hooks.ChannalId; })},
      {"WindowManagerHooks.AndroidSDKLogoutCallback",
       HookOf<WindowManager>([](auto& hooks) { return hooks.AndroidSDKLogoutCallback; })},
      {"AccountHooks.deviceInfo", [] { return static_cast<bool>(AccountHttp::Hooks().deviceInfo); }},
      {"AccountHooks.androidSdkLogin", [] { return static_cast<bool>(AccountHttp::Hooks().androidSdkLogin); }},
      {"GlobalData.stores", [] { return GlobalData::HasStores(); }},
      {"GlobalData.autoCountMax", [] { return GlobalData::HasAutoCountMaxSource(); }},
      {"GlobalData.cardChecks", [] { return GlobalData::HasCardChecks(); }},
      {"EquipRecordBuilder.scoreRule", [] { return EquipRecordBuilder::HasScoreRule(); }},
      {"PathHelper.persistentFolder", [] { return PathHelper::HasPersistentFolderSource(); }},
      {"LocalArchive.root", [] { return RootsAgree(); }},
  };
}

}  // namespace

std::vector<std::string> MissingLinks() {
  std::vector<std::string> missing;
  for (const Link& link : Links()) {
    if (!link.filled()) missing.emplace_back(link.name);
  }
  return missing;
}
