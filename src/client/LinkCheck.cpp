#include "client/LinkCheck.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/HookTable.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "assets/ResourceManager.h"
#include "client/GameLibraries.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/EquipRecordBuilder.h"
#include "engine/FindObjects.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "ui/windows/WindowManager.h"

namespace {

struct Source {
  std::string_view name;
  std::function<bool()> filled;
};

// Both writable roots must be the same absolute folder: the log beside the
// archive, both below the writable data folder.
bool RootsAgree() {
  const std::string archive = LocalArchive::PersistentDataPathRoot();
  const std::string cache = PathHelper::GetPathFromPersistentPath(ResourceManager::ApplicationIdentifier());
  return !archive.empty() && archive.front() == '/' && archive == cache;
}

// The sources installed by a call of their own rather than through a hook
// table.
std::vector<Source> Sources() {
  return {
      {"GlobalData.stores", [] { return GlobalData::HasStores(); }},
      {"GlobalData.autoCountMax", [] { return GlobalData::HasAutoCountMaxSource(); }},
      {"GlobalData.cardChecks", [] { return GlobalData::HasCardChecks(); }},
      {"EquipRecordBuilder.scoreRule", [] { return EquipRecordBuilder::HasScoreRule(); }},
      {"PathHelper.persistentFolder", [] { return PathHelper::HasPersistentFolderSource(); }},
      {"LocalArchive.root", [] { return RootsAgree(); }},
  };
}

template <HookTable Table>
void AddEmpty(const Table& table, std::vector<std::string>& missing) {
  for (std::string& name : EmptyHooks(table)) missing.push_back(std::move(name));
}

// A manager's hook table; every slot counts as empty while the manager
// itself does not exist.
template <typename Manager>
void AddEmptyOf(std::vector<std::string>& missing) {
  using Table = std::remove_reference_t<decltype(std::declval<Manager&>().Hooks())>;
  if (Manager* manager = engine::FindObjectOfType<Manager>()) {
    AddEmpty(manager->Hooks(), missing);
  } else {
    AddEmpty(Table{}, missing);
  }
}

}  // namespace

std::vector<std::string> MissingLinks() {
  std::vector<std::string> missing;
  AddEmpty(BootServices::Current(), missing);
  AddEmptyOf<TimeManager>(missing);
  AddEmptyOf<NetManager>(missing);
  AddEmptyOf<WindowManager>(missing);
  AddEmpty(AccountHttp::Hooks(), missing);
  const NetManager* net = engine::FindObjectOfType<NetManager>();
  for (std::string_view listener : GameListenerOrder()) {
    if (!net || !net->HasListener(listener)) missing.push_back("listener " + std::string(listener));
  }
  for (const Source& source : Sources()) {
    if (!source.filled()) missing.emplace_back(source.name);
  }
  return missing;
}
