#include "EveryWindow.h"

#include <unistd.h>

#include <any>
#include <cstdio>
#include <memory>
#include <set>

#include "ClientRoad.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "net/NetManager.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/WindowManager.h"

namespace bench {
namespace {

constexpr int32_t kMainTitleMain = 1;
// Frames each window has to lay out and take its replies: a second.
constexpr double kShownSeconds = 1.0;
// Frames without a request out before a window counts as answered.
constexpr int kQuietFrames = 3;

// The windows of the road into the game; opened again in the game they
// would log out, register or load the tables anew.
const std::set<WindowID>& RoadWindows() {
  static const std::set<WindowID> road = {
      WindowID::DefenceIndulgeWindow, WindowID::AccountInfoWindow,   WindowID::AgreementWindow,
      WindowID::LoginWindow,          WindowID::CreatingCharacterWindow, WindowID::RealNameWindow,
      WindowID::LoadingWindow,        WindowID::ConnectServerWindow, WindowID::OpenWindow,
      WindowID::PrivacyWindow,        WindowID::TencentLoginWindow,
  };
  return road;
}

// What the windows that show a given thing are opened with, as the game
// opens them; the others take no arguments.
std::vector<WindowArgs> ArgumentsOf(WindowID id) {
  switch (id) {
    case WindowID::PopupWindow: {
      std::vector<WindowArgs> views;
      for (int32_t view = 0; view < kPopupTypeCount; ++view) views.push_back({static_cast<ePopupType>(view)});
      return views;
    }
    case WindowID::InstancePropWindow:
      return {{DataManager::Get<StageCsvData>(RecordKey::Int(2001))}};
    case WindowID::FightWindow: {
      const auto* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
      if (!adventure) return {};
      auto record = std::make_shared<StageSvrData>(*adventure);
      record->curStageId = 1001;
      record->continuNums = 1;
      FightManager::GetSingleton()->FightScene = eFightScene::PVE;
      return {{std::shared_ptr<const StageSvrData>(record)}};
    }
    case WindowID::FightResultWindow:
      return {{int32_t{1001}, int32_t{1}, std::string("100001|500;100003|100")}};
    case WindowID::EquipDevelopWindow: {
      const auto pieces = DataManager::GetList<EquipSvrData>();
      if (!pieces || pieces->empty()) return {};
      std::vector<WindowArgs> modes;
      auto piece = std::make_shared<EquipSvrData>(*pieces->front());
      for (int32_t mode = 1; mode <= 4; ++mode) modes.push_back({std::any(piece), std::any(mode)});
      return modes;
    }
    default:
      return {WindowArgs{}};
  }
}

// Nothing waits to go to the game server and no reply is awaited, after the
// frames a request takes to go out.
bool NoRequestOut() {
  static int frames = 0;
  const NetManager* net = NetManager::Instance();
  if (net && (net->IsWaiting() || net->QueuedCount() > 0)) {
    frames = 0;
    return false;
  }
  return ++frames >= kQuietFrames;
}

void BackToMainScreen() {
  WindowManager& windows = *WindowManager::GetSingleton();
  windows.CloseAllWindow();
  windows.OpenWindow(WindowID::MainTitleWindow, {kMainTitleMain, static_cast<int32_t>(WindowID::MainWindow)});
  windows.OpenWindow(WindowID::MainWindow);
}

}  // namespace

std::size_t OpenEveryWindowOnce(BenchClient& client) {
  WindowManager& windows = *WindowManager::GetSingleton();
  std::size_t opened = 0;
  for (WindowID id : AllWindowIDs()) {
    if (RoadWindows().contains(id)) continue;
    for (const WindowArgs& args : ArgumentsOf(id)) {
      if (!windows.OpenWindow(id, args)) continue;
      ++opened;
      // The window's requests go out and their replies come in (in real
      // time), then it lays out and plays its opening for a second.
      client.FramesUntil(NoRequestOut, "the replies to a window's requests");
      client.Seconds(kShownSeconds);
      BackToMainScreen();
      client.Frame();
    }
  }
  BackToMainScreen();
  SettleMainScreen(client);
  return opened;
}

double ResidentMegabytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long pages = 0;
  long resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  if (read != 2) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bench
