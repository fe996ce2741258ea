// Any server message id with any body to every listener of the game, made
// from the libraries the boot hooks in, over a small sample store: the sample
// tables and a logged-in player with a few stage records. Input: one byte
// that picks the id (below 0x80: the n-th id some listener handles, else the
// next four bytes as the raw id), then the body. Besides not crashing, a body
// that does not parse as the id's message must leave the store as it was.
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "client/GameLibraries.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "net/INetListener.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/NetPackage.h"
#include "proto/MessageRegistry.h"

namespace {

struct Listeners {
  std::vector<std::unique_ptr<INetListener>> all;
  std::vector<int32_t> ids;
};

Listeners& Game() {
  static Listeners game;
  return game;
}

void StoreSamplePlayer() {
  auto user = std::make_shared<UserInfoData>();
  user->userId = 4711;
  user->roleId = 77;
  user->userName = "fuzzer";
  user->level = 30;
  DataManager::AddOrUpdateSvrData(user);
  for (const int32_t kind : {StageSvrData::EST_Adventure, StageSvrData::EST_Spread, StageSvrData::kSpreadBossBase + 3}) {
    auto stage = std::make_shared<StageSvrData>();
    stage->Id = kind;
    stage->randomCode = 42;
    DataManager::AddOrUpdateSvrData(stage);
  }
}


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  fuzz::GameEngine();
  Listeners& game = Game();
  NetListenerRegistry registry;
  registry.Declare(GameListenerOrder());
  for (const GameLibrary& library : GameLibraries()) {
    if (library.addListeners && !library.addListeners(registry)) std::abort();
  }
  NetManager& manager = *NetManager::GetSingleton();
  std::set<int32_t> ids;
  for (const NetListenerRegistry::Entry& entry : registry.InCreationOrder()) {
    game.all.push_back(entry.factory(manager));
    for (const int32_t id : game.all.back()->ListNetMessageInterests()) ids.insert(id);
  }
  game.ids.assign(ids.begin(), ids.end());
  fuzz::InstallNullSender();
  fuzz::LoadSampleTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Listeners& game = Game();
  fuzz::Input input(data, size);
  const uint8_t pick = input.Byte();
  NetPackage package;
  package.MsgID = pick < 0x80 ? game.ids[pick % game.ids.size()] : static_cast<int32_t>(input.Word());
  const auto body = input.Rest();
  package.PackageBytes.assign(body.begin(), body.end());
  package.Available = true;

  DataManager::ResetStore();
  StoreSamplePlayer();
  const bool parses = static_cast<bool>(
      MessageRegistry::Generated().Parse(MessageDirection::ServerToClient, package.MsgID, package.PackageBytes));
  const fuzz::StoreFingerprint before = parses ? fuzz::StoreFingerprint() : fuzz::TakeStoreFingerprint();
  for (const auto& listener : game.all) {
    // As the network loop: whatever a listener throws loses that one message.
    try {
      listener->HandleNetMessage(package);
    } catch (...) {
    }
  }
  if (!parses) fuzz::Check(fuzz::TakeStoreFingerprint() == before, "a message that does not parse changed the store");
  return 0;
}
