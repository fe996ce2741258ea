// Server messages into a client whose windows are open: the engine with the
// UI toolkit, every component class the boot registers, the real templates,
// the window manager as the window service, the sample tables, a logged-in
// player and every listener the boot's libraries add. Each input opens the
// main screen, the top bar and one registered window (every window, each
// popup view and each development mode can be chosen), then hands the listeners its messages one by one,
// a frame of the game loop after each, so that what a message stores, raises
// or opens meets the windows that draw it. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer and run under a memory limit, so an allocation or
// a loop a server number drives beyond reason is a finding.
// Input: one byte choosing the window (its WindowID, or its turn among the
// registered ones), one choosing how it is opened, then messages, each one
// byte picking the id (below 0x80: the n-th id some listener handles, else
// the next four bytes as the raw id), two bytes of body length (big-endian)
// and the body.
#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "app/BootServices.h"
#include "app/Localization.h"
#include "app/PathHelper.h"
#include "battle/core/FightManager.h"
#include "client/GameBoot.h"
#include "client/GameLibraries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/UiModule.h"
#include "net/INetListener.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/NetPackage.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/WindowID.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;
// Messages of one input: enough for a reply to meet the redraw of another.
constexpr int kMostMessages = 12;

// One way to open a window: its arguments.
using Opening = WindowArgs;

struct Client {
  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::SettingsStore> settings;
  std::unique_ptr<platform::CredentialStore> credentials;
  std::vector<std::unique_ptr<INetListener>> listeners;
  std::vector<int32_t> ids;
  // Every registered window with its ways of opening, by id.
  std::vector<std::pair<WindowID, std::vector<Opening>>> windows;
};

Client& TheClient() {
  static Client* const client = new Client();
  return *client;
}

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

void Step(int frames = 1) {
  Client& client = TheClient();
  for (int i = 0; i < frames; ++i) {
    client.clock.Advance(kFrame);
    client.engine->Step();
  }
}

// A player of level 40 (every feature open) with coin, gold, a VIP level, a
// worn helm, pet catches and the first adventure stage begun.
void StorePlayer() {
  auto user = std::make_shared<UserInfoData>();
  user->userId = 4711;
  user->roleId = 77;
  user->userName = "fuzzer";
  user->Name = "试炼者";
  user->level = 40;
  user->coin = 500000;
  user->gold = 5000;
  user->viplv = 3;
  DataManager::AddOrUpdateSvrData(std::move(user));
  if (const auto rows = DataManager::GetList<EquipCsvData>()) {
    for (const EquipCsvData* row : *rows) {
      if (row->equiptype != 1 || row->position < 1) continue;
      auto piece = std::make_shared<EquipSvrData>();
      piece->Id = 1;
      piece->CsvId = row->Id;
      piece->EquipCsv = row;
      piece->Level = row->lvlimit;
      piece->quality = row->quality;
      DataManager::AddOrUpdateSvrData(std::move(piece));
      auto team = std::make_shared<EquipTeamData>();
      team->isUse = true;
      team->dicEquipPos[row->position - 1] = 1;
      DataManager::AddOrUpdateSvrData(std::move(team));
      break;
    }
  }
  auto pets = std::make_shared<PetTeamData>();
  pets->CatchCount = 5;
  DataManager::AddOrUpdateSvrData(std::move(pets));
  for (const int32_t kind : {StageSvrData::EST_Adventure, StageSvrData::EST_Spread, StageSvrData::kSpreadBossBase + 3}) {
    auto stage = std::make_shared<StageSvrData>();
    stage->Id = kind;
    stage->randomCode = 42;
    stage->curStageId = 1001;
    stage->continuNums = 1;
    DataManager::AddOrUpdateSvrData(std::move(stage));
  }
}

// A developed piece of the sample table, for the development window.
std::shared_ptr<EquipSvrData> DevelopedPiece() {
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = 1;
  piece->CsvId = 200106;
  piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(piece->CsvId));
  piece->Level = 50;
  piece->quality = 6;
  piece->strengthLv = 3;
  piece->recastLv = 2;
  piece->recastId = 1;
  piece->recastVal = 2600;
  return piece;
}

// Every registered window with the arguments the game opens it with where
// it needs some: each popup view and each development mode is one way.
std::vector<std::pair<WindowID, std::vector<Opening>>> RegisteredWindows(engine::Engine& engine) {
  std::vector<std::pair<WindowID, std::vector<Opening>>> windows;
  for (const WindowID id : AllWindowIDs()) {
    if (!engine.Components().Contains(std::string(WindowIDName(id)))) continue;
    std::vector<Opening> ways;
    switch (id) {
      case WindowID::PopupWindow:
        for (int32_t view = 0; view < kPopupTypeCount; ++view) ways.push_back({static_cast<ePopupType>(view)});
        break;
      case WindowID::EquipDevelopWindow:
        for (int32_t mode = 1; mode <= 4; ++mode) ways.push_back({std::any(DevelopedPiece()), std::any(mode)});
        break;
      case WindowID::InstancePropWindow:
        ways.push_back({static_cast<const StageCsvData*>(DataManager::Get<StageCsvData>(RecordKey::Int(2001)))});
        break;
      case WindowID::FightResultWindow:
        ways.push_back({int32_t{1001}, int32_t{1}, std::string("100001|500;100003|100")});
        break;
      default:
        // The battle window's record is taken per input, from the store.
        ways.push_back({});
        break;
    }
    windows.emplace_back(id, std::move(ways));
  }
  return windows;
}

// Closes what the last input left open, the marquee too (its queue stays,
// within its bound), and starts from a fresh store of the same player.
void Reset() {
  Windows().CloseAllWindow();
  Windows().CloseWindow(WindowID::DrawMarqueeWindow);
  DataManager::ResetStore();
  StorePlayer();
  FightManager::Instance()->FightScene = eFightScene::PVE;
}

// The window whose id is the first byte when one is registered under it,
// else the byte's turn among them; the second byte picks the way to open it.
void Open(uint8_t windowByte, uint8_t wayByte) {
  const auto& windows = TheClient().windows;
  auto chosen = std::find_if(windows.begin(), windows.end(),
                             [&](const auto& window) { return static_cast<int32_t>(window.first) == windowByte; });
  if (chosen == windows.end()) chosen = windows.begin() + windowByte % windows.size();
  const WindowID id = chosen->first;
  WindowArgs args = chosen->second[wayByte % chosen->second.size()];
  if (id == WindowID::FightWindow) {
    args = {std::make_shared<StageSvrData>(
        *DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure)))};
  }
  Windows().OpenWindow(WindowID::MainWindow);
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
  Windows().OpenWindow(id, std::move(args));
  Step(2);
}

void Dispatch(const NetPackage& package) {
  for (const auto& listener : TheClient().listeners) {
    // As the network loop: whatever a listener throws loses that one message.
    try {
      listener->HandleNetMessage(package);
    } catch (...) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  Client& client = TheClient();
  engine::EngineOptions options;
  options.clock = &client.clock;
  options.resourceRoot = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources";
  client.engine = std::make_unique<engine::Engine>(std::move(options));
  engine::ui::InstallUi(*client.engine);
  GameBoot::RegisterClasses(*client.engine);

  client.settings = platform::SettingsStore::Open(":memory:").Value();
  client.credentials = platform::CredentialStore::Open(fuzz::ScratchFolder() / "credentials.json").Value();
  GlobalData::InstallStores(client.settings.get(), client.credentials.get());
  PathHelper::SetPersistentFolderSource([root = fuzz::ScratchFolder().string()] { return root; });
  Localization::SetLanguageSource([] { return eLanguage::zhCN; });
  fuzz::InstallNullSender();
  fuzz::LoadSampleTables();

  // The boot's services and listeners, as the boot hooks them in; the
  // listeners are called directly, as the network loop would call them.
  BootServices services;
  NetListenerRegistry registry;
  for (const GameLibrary& library : GameLibraries()) {
    if (library.addServices) library.addServices(services);
    if (library.addListeners) library.addListeners(registry);
  }
  BootServices::Install(std::move(services));
  for (const GameLibrary& library : GameLibraries()) {
    if (library.link) library.link();
  }
  NetManager& manager = *NetManager::GetSingleton();
  std::set<int32_t> ids;
  for (const NetListenerRegistry::Entry& entry : registry.InCreationOrder()) {
    client.listeners.push_back(entry.factory(manager));
    for (const int32_t id : client.listeners.back()->ListNetMessageInterests()) ids.insert(id);
  }
  client.ids.assign(ids.begin(), ids.end());

  StorePlayer();
  client.windows = RegisteredWindows(*client.engine);
  fuzz::Check(!client.windows.empty(), "no window is registered");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Client& client = TheClient();
  fuzz::Input input(data, size);
  Reset();
  const uint8_t windowByte = input.Byte();
  Open(windowByte, input.Byte());
  for (int message = 0; message < kMostMessages && !input.Empty(); ++message) {
    const uint8_t pick = input.Byte();
    NetPackage package;
    package.MsgID = pick < 0x80 ? client.ids[pick % client.ids.size()] : static_cast<int32_t>(input.Word());
    const uint32_t length = (uint32_t{input.Byte()} << 8) | input.Byte();
    const auto body = input.Take(length);
    package.PackageBytes.assign(body.begin(), body.end());
    package.Available = true;
    Dispatch(package);
    Step();
  }
  Step(3);
  return 0;
}
