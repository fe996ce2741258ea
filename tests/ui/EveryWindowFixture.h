#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/DeviceTime.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "data/records/SettingsFolder.h"
#include "data/records/ServerInfoData.h"
#include "engine/ui/Selectable.h"
#include "screens/LoginWindow.h"
#include "screens/main/MainTitleWindow.h"
#include "client/GameBoot.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "support/SamplePlayer.h"
#include "support/SampleTables.h"
#include "ui/WindowFixture.h"
#include "ui/dialogs/ePopupType.h"

namespace ui_testing {

// How a window is opened for a test of every window: with its arguments and,
// where the game shows the top bar over it, the bar in that mode.
struct WindowOpening {
  std::string label;
  WindowID id = WindowID::None;
  WindowArgs args;
  std::optional<eMainTitle> topBar;
  // What the player does next to reach a page of the window; none for its
  // first page.
  std::function<void(Window&)> then;
};

// The drawing of a picture test, made before the engine that draws with it.
struct WithDrawing {
  testsupport::OffscreenDrawing drawing;
};

// Every component class of the game, the real templates and font, drawn
// offscreen, over the whole sample world with a new player of level 1 who
// has cleared nothing, the settings, credentials and local archive in a
// folder of their own, a server clock at 2024-03-05 12:00 (UTC+8) and requests that go
// nowhere. Openings() names how each registered window is opened.
class EveryWindowTest : private WithDrawing, public WindowTest {
 protected:
  EveryWindowTest() : WindowTest({}, &drawing) {
    PathHelper::SetPersistentFolderSource([root = (settings_.Folder() / "persistent").string()] { return root; });
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    GameBoot::RegisterClasses(*engine_);
    NetAPI::SetSender(&sender_);
    DataManager::ReleaseStore();
    testsupport::LoadWholeSampleWorld();
    testsupport::AddNewPlayer("晨光勇者");
    AddLocalServer();
    TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, 5, 12, 0, 0);
  }

  ~EveryWindowTest() override {
    NetAPI::SetSender(nullptr);
    input_.reset();
    engine_.reset();
    DataManager::ReleaseStore();
    PathHelper::SetPersistentFolderSource(nullptr);
    DeviceTime::UseSystem();
  }

  // Every registered window once, the dialog once per view; the windows of
  // the main road with the top bar where the game shows it.
  [[nodiscard]] std::vector<WindowOpening> Openings() const {
    std::vector<WindowOpening> openings;
    for (WindowID id : AllWindowIDs()) {
      const std::string name(WindowIDName(id));
      if (!engine_->Components().Contains(name)) continue;
      if (id == WindowID::PopupWindow) {
        for (int32_t view = 0; view < kPopupTypeCount; ++view) {
          openings.push_back({name + "." + std::to_string(view), id, {static_cast<ePopupType>(view)}, eMainTitle::Main, nullptr});
        }
        continue;
      }
      WindowOpening opening {name, id, {}, std::nullopt, nullptr};
      switch (id) {
        case WindowID::MainWindow:
        case WindowID::MainTitleWindow:
          opening.topBar = eMainTitle::Main;
          break;
        case WindowID::StageWindow:
        case WindowID::CharpterWindow:
        case WindowID::HelpWindow:
        case WindowID::TowerWindow:
        case WindowID::InstanceWindow:
          opening.topBar = eMainTitle::Other;
          break;
        case WindowID::OfflineWindow:
          opening.topBar = eMainTitle::Main;
          break;
        case WindowID::InstancePropWindow:
          opening.args = {StageRow(2001)};
          opening.topBar = eMainTitle::Other;
          break;
        case WindowID::FightWindow:
          opening.args = {FirstStageRecord()};
          break;
        case WindowID::FightResultWindow:
          opening.args = {int32_t {1001}, int32_t {1}, std::string("100001|500;100003|100")};
          break;
        default:
          break;
      }
      openings.push_back(std::move(opening));
    }
    openings.push_back({"LoginWindow.ServerList", WindowID::LoginWindow, {}, std::nullopt, [](Window& window) {
                          if (auto* login = dynamic_cast<LoginWindow*>(&window)) login->ShowServerList();
                        }});
    openings.push_back({"AccountInfoWindow.Register", WindowID::AccountInfoWindow, {}, std::nullopt,
                        [](Window& window) { TapButton(window, "Center/Login/BtnResig"); }});
    if (engine_->Components().Contains("InstancePropWindow")) {
      openings.push_back({"InstancePropWindow.SpreadBoss", WindowID::InstancePropWindow,
                          {StageRow(5001), int32_t {StageSvrData::kSpreadBossBase + 1}}, eMainTitle::Other, nullptr});
    }
    if (engine_->Components().Contains("OfflineWindow")) {
      openings.push_back({"OfflineWindow.Track", WindowID::OfflineWindow, {}, eMainTitle::Main,
                          [](Window& window) { TapButton(window, "Center/Tracks/btnCoin1"); }});
    }
    if (engine_->Components().Contains("EquipDevelopWindow")) {
      for (int32_t mode = 1; mode <= 4; ++mode) {
        openings.push_back({"EquipDevelopWindow." + std::to_string(mode), WindowID::EquipDevelopWindow,
                            {std::any(DevelopedPiece()), std::any(mode)}, std::nullopt, nullptr});
      }
    }
    return openings;
  }

  // The button's tap, as the player gives it.
  static void TapButton(Window& window, const std::string& path) {
    engine::Transform* node = window.GetTransform().Find(path);
    auto* button = node ? node->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    button->OnClick().Invoke();
  }

  // Opens the window as the opening says, after closing every other one, and
  // lets a few frames lay it out. nullptr when it does not open.
  Window* Open(const WindowOpening& opening) {
    Manager().CloseAllWindow();
    if (opening.id == WindowID::FightWindow) FightManager::Instance()->FightScene = eFightScene::PVE;
    Window* window = Manager().OpenWindow(opening.id, opening.args);
    if (opening.topBar && opening.id != WindowID::MainTitleWindow) {
      Manager().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(*opening.topBar)});
    } else if (opening.id == WindowID::MainTitleWindow) {
      Manager().OpenWindow(WindowID::MainWindow);
      window = Manager().OpenWindow(WindowID::MainTitleWindow, opening.args.empty() ? WindowArgs {int32_t {1}} : opening.args);
    }
    if (window && opening.then) {
      StepFrames();
      opening.then(*window);
    }
    StepFrames(3);
    return window;
  }

  // The frame as it stands, saved under <build>/screenshots/windows/.
  void SaveShot(const std::string& label) {
    if (!drawing.Ok()) return;
    const std::filesystem::path folder = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "windows";
    EXPECT_TRUE(drawing.Save(folder / (label + ".png"))) << label;
  }

 private:
  class NoSender final : public INetSender {
   public:
    bool Send(int32_t, int32_t, std::span<const uint8_t>) override { return true; }
  };

  // The one server of the local account server's list, open.
  static void AddLocalServer() {
    auto server = std::make_shared<ServerInfoData>();
    server->id = 1;
    server->name = "本地测试服";
    server->status = 3;
    server->combineId = 1;
    DataManager::AddOrUpdateSvrData(std::move(server));
  }

  // A developed top helmet of the sample table, for the development window.
  static std::shared_ptr<EquipSvrData> DevelopedPiece() {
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
    piece->enchantId = 2;
    piece->enchantVal = 122;
    piece->qualityBuffId({104, 105, 106});
    piece->refineBuffId = 105;
    return piece;
  }

  static const StageCsvData* StageRow(int32_t id) { return DataManager::Get<StageCsvData>(RecordKey::Int(id)); }

  // The begun first adventure stage, as the battle window is opened with it.
  static std::shared_ptr<StageSvrData> FirstStageRecord() {
    auto record = std::make_shared<StageSvrData>(*DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure)));
    record->curStageId = 1001;
    record->continuNums = 1;
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    return record;
  }

  SettingsFolder settings_;
  NoSender sender_;
};

}  // namespace ui_testing
