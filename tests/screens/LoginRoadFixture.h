#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "RoleBook.h"
#include "SandboxServer.h"
#include "SdkDouble.h"
#include "app/AsyncManager.h"
#include "app/BootServices.h"
#include "app/ClientBoot.h"
#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/GameStart.h"
#include "app/NotifierManager.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "client/GameLibraries.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "net/GameRoleProxy.h"
#include "net/GameServerProxy.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "platform/CredentialStore.h"
#include "platform/DataFolders.h"
#include "platform/SettingsStore.h"
#include "screens/GameSDK.h"
#include "screens/ScreenClasses.h"
#include "screens/LoadingWindow.h"
#include "screens/ScreenDialogs.h"
#include "support/DialogRecorder.h"
#include "support/OffscreenDrawing.h"
#include "support/LocalServers.h"
#include "support/SecretScan.h"
#include "support/ShotRenderer.h"
#include "support/WindowPaths.h"
#include "ui/GameUi.h"
#include "ui/WindowFixture.h"
#include "ui/windows/WindowManager.h"

namespace screens_testing {

// A valid identity number of someone born in 1949.
inline constexpr const char* kIdentity = "11010519491231002X";

// The client booted as the desktop program boots it (configuration, stores,
// the boot object, the first window), drawn offscreen, against the local
// test servers on loopback ports, with an SDK double for the bridge. The
// windows beyond the login road (the main screen, the top bar, the notice
// window) are journaled placeholders; popups and tips are recorded, and a
// popup the test does not expect fails it. Screenshots go to
// <build>/screenshots/login/.
class LoginRoadTest : public ::testing::Test {
 protected:
  using Popup = testsupport::RecordedPopup;

  void Boot(int32_t channel, const std::string& platform) {
    folder_ = std::filesystem::temp_directory_path() /
              ("login-road-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "writable" / "raw");
    std::filesystem::create_directories(folder_ / "readonly" / "raw");
    shots_ = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "login";
    std::filesystem::create_directories(shots_);

    const ClientConfigLoadResult loaded =
        ClientConfig::Load(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
    ASSERT_TRUE(loaded.config) << loaded.error;
    config_ = *loaded.config;
    // Logging on, as a player's debug build has it, so the secret check sees
    // every request the road logs.
    config_.enableLog = true;
    secrets_.Allow(folder_ / "writable" / "credentials");
    for (const char* secret : {"secret-pass", "old-secret", "张三", "11010519491231002X"}) secrets_.AddSecret(secret);
    StartServers(config_);
    if (HasFatalFailure()) return;
    config_.accountServer = {"http", "127.0.0.1", server_->AccountPort()};
    StartClient(channel, platform);
  }

  // The client's part of the boot, on the folders and servers of Boot.
  void StartClient(int32_t channel, const std::string& platform) {
    auto settings = platform::SettingsStore::Open(folder_ / "writable" / "settings.sqlite");
    auto credentials = platform::CredentialStore::Open(folder_ / "writable" / "credentials");
    ASSERT_TRUE(settings && credentials);
    settings_ = std::move(settings).Value();
    credentials_ = std::move(credentials).Value();
    GlobalData::InstallStores(settings_.get(), credentials_.get());
    DataAPI::InstallRules();

    sdk_ = std::make_shared<SdkDouble>(channel);
    GameSDK::SetBridge(sdk_);
    GameSDK::Messages().Clear();

    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_BINARY_DIR) + "/resources";
    drawing_.Into(options);
    renderer_ = drawing_.Renderer();
    // Pixels only for the frames a screenshot keeps.
    if (options.renderer) {
      auto shots = std::make_unique<testsupport::ShotRenderer>(std::move(options.renderer));
      shotRenderer_ = shots.get();
      options.renderer = std::move(shots);
    }
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    RegisterClasses();
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, kFrame);

    // The game's own listeners, services and links, as its boot wires them.
    NetListenerRegistry::Global().Declare(GameListenerOrder());
    BootServices services;
    for (const GameLibrary& library : GameLibraries()) {
      if (library.addListeners && !library.addListeners(NetListenerRegistry::Global())) {
        ADD_FAILURE() << "the " << library.name << " library's listeners were refused";
      }
      if (library.addServices) library.addServices(services);
    }
    BootServices::Install(std::move(services));
    dialogs_.Install();
    const platform::DataFolders folders(folder_ / "writable", folder_ / "readonly");
    BootClient(config_, folders);
    for (const GameLibrary& library : GameLibraries()) {
      if (library.link) library.link();
    }
    GameStart::Inst()->curPlatform = platform;
  }

  // The client ends as a killed process does: no further frame, nothing
  // saved on the way out; its data folder and the servers stay.
  void StopClient() {
    if (const UserInfoData* user = DataManager::Get<UserInfoData>()) secrets_.AddSecret(user->token);
    AccountHttp::Reset();
    input_.reset();
    NotifierManager::Unreg();
    engine_.reset();
    engine::ui::FontMetrics::SetCurrent(nullptr);
    dialogs_.Uninstall();
    popups_.clear();
    tips_.clear();
    BootServices::Install({});
    DataManager::ReleaseStore();
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    credentials_.reset();
    GameSDK::SetBridge(nullptr);
    GameSDK::Messages().Clear();
    PathHelper::SetPersistentFolderSource(nullptr);
  }

  // The login road's classes, with journaled placeholders for the windows
  // beyond it. A road that goes further registers the real ones instead.
  virtual void RegisterClasses() {
    RegisterGameUiClasses(engine_->Components());
    RegisterScreenClasses(engine_->Components());
    engine_->Components().Register("RecordingWindow",
                                   [this] { return std::make_unique<ui_testing::RecordingWindow>(&journal_); });
    auto overlay = std::make_unique<ui_testing::TemplateOverlay>();
    for (WindowID id : {WindowID::MainWindow, WindowID::MainTitleWindow}) {
      const std::string name = "p_" + std::string(WindowIDName(id));
      overlay->Add("UI/Window/" + name, R"({ "name": ")" + name + R"(", "rect": { "sizeDelta": [750, 1334] },
          "components": [ { "type": "RecordingWindow", "WindowLayer": 0 } ] })");
    }
    engine_->Cache().SetLoader<engine::Template>(std::move(overlay));
  }

  void StartServers(const ClientConfig& config) { server_.Start(config, folder_); }

  void TearDown() override {
    StopClient();
    secrets_.AddLines(server_.Lines());
    server_.Stop();
    sandbox::SandboxLog::SetSink({});
    Debuger::EnableLog = false;
    // No password, token, identity number or real name of the road shows in
    // a log or in a file it left, a saved password included.
    secrets_.AddFolder(folder_);
    if (!folder_.empty()) {
      EXPECT_EQ(secrets_.Findings(), std::vector<std::string>{});
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void FirstFrame() { input_->StepFrames(); }

  // Game time passes frame by frame.
  void Seconds(double seconds) { input_->StepSeconds(seconds); }

  // Frames of a millisecond, each after a real millisecond, so that loopback
  // replies and worker jobs arrive while the game's clock barely moves.
  bool FramesUntil(const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      clock_.Advance(0.001);
      engine_->Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  [[nodiscard]] static WindowManager& Windows() { return *WindowManager::GetSingleton(); }
  [[nodiscard]] static bool IsOpen(WindowID id) { return testsupport::IsWindowOpen(id); }
  [[nodiscard]] static std::string PathIn(WindowID id, const std::string& relative) {
    return testsupport::WindowObjectPath(id, relative);
  }
  // The waiting window covers the screen while a request is outstanding, as
  // a player sees it; a tap waits for it to go.
  // A tap once nothing waits: a request still queued opens the waiting
  // window on the frame it goes out, which would swallow the tap.
  void Tap(WindowID id, const std::string& relative) {
    ASSERT_TRUE(FramesUntil([] {
      const NetManager* net = NetManager::Instance();
      return !IsOpen(WindowID::ConnectServerWindow) && (!net || net->QueuedCount() == 0);
    })) << "the waiting window stays";
    ASSERT_TRUE(input_->Tap(PathIn(id, relative))) << relative;
  }
  void TypeInto(WindowID id, const std::string& relative, const std::string& text) {
    Tap(id, relative);
    input_->Type(text);
  }
  void Shot(const std::string& name) {
    if (!renderer_) return;
    shotRenderer_->DrawNextFrame();
    input_->StepFrames();
    EXPECT_TRUE(renderer_->SaveScreenshot(shots_ / (name + ".png"))) << name;
  }
  // Takes the one popup the road showed, checking its text.
  Popup TakePopup(const std::string& text) {
    EXPECT_EQ(popups_.size(), 1u);
    if (popups_.empty()) return {};
    Popup popup = popups_.front();
    EXPECT_EQ(popup.text, text);
    popups_.clear();
    return popup;
  }

  [[nodiscard]] bool ServerLogged(const std::string& text) { return server_.Logged(text); }

  // From the advisory through the data update to the account window.
  void RunToAccountWindow() {
    FirstFrame();
    ASSERT_TRUE(IsOpen(WindowID::DefenceIndulgeWindow));
    Shot("01_advisory");
    Seconds(0.3);
    ASSERT_TRUE(IsOpen(WindowID::LoadingWindow));
    EXPECT_TRUE(InFront(WindowID::DefenceIndulgeWindow)) << "the advisory stays in front for its 3 s";
    ASSERT_TRUE(FramesUntil([] {
      auto* loading = dynamic_cast<LoadingWindow*>(Windows().GetWindow(WindowID::LoadingWindow));
      return loading && loading->versionStr && !loading->versionStr->GetText().empty();
    }));
    Shot("02_loading");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }));
    EXPECT_TRUE(IsOpen(WindowID::LoginWindow)) << "the login background behind the account step";
    Seconds(3.0);
    EXPECT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow));
  }

  // Registration (which logs in) and the real-name check of an adult.
  void RegisterAndVerify(const std::string& account, const std::string& password) {
    Register(account, password);
    if (HasFatalFailure()) return;
    VerifyRealName();
  }

  // Registration, up to the real-name window of the new account.
  void Register(const std::string& account, const std::string& password) {
    Shot("03_account");
    Tap(WindowID::AccountInfoWindow, "Center/Login/BtnResig");
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/AccountInput3", account);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/PasswordInput2", password);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/passwordConfirm", password);
    Shot("04_register");
    Tap(WindowID::AccountInfoWindow, "Center/Resig/BtnSureResig");
    // A new account is not verified yet: the age gate asks for the real name.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RealNameWindow); }));
    EXPECT_EQ(GlobalData::GetAccount(), account);
    EXPECT_EQ(GlobalData::GetPassword(account), password);
    EXPECT_TRUE(popups_.empty());
  }

  // The real-name check of an adult, from its window to the server choice.
  void VerifyRealName() {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RealNameWindow); }));
    TypeInto(WindowID::RealNameWindow, "Center/NameUnput", "张三");
    TypeInto(WindowID::RealNameWindow, "Center/NameCodeInput", kIdentity);
    Shot("05_realname");
    Tap(WindowID::RealNameWindow, "Center/btnCheck");
    ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); }));
    TakePopup(ScreenDialogs::Text(10008)).ok();
    EXPECT_FALSE(IsOpen(WindowID::RealNameWindow));
    EXPECT_FALSE(IsOpen(WindowID::AccountInfoWindow));
  }

  // The logged-in account's role as one that has played before: named, so
  // entering skips role creation.
  void GiveTheRoleAName(const std::string& name) {
    const int32_t userId = DataManager::Get<UserInfoData>()->userId;
    server_->Roles().Ensure(userId, [userId, name] {
      sandbox::Role role;
      role.userId = userId;
      role.roleId = sandbox::RoleBook::kRoleIdBase + userId;
      role.name = name;
      return role;
    });
  }

  // The account server's notice over the server choice, read and closed.
  void CloseGameNotice() {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AnnouncementWindow); })) << "the notices of the account server";
    Shot("06_game_notice");
    Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
    EXPECT_FALSE(IsOpen(WindowID::AnnouncementWindow));
  }

  // The server choice: the notice, the box, the list, the agreement, Enter.
  void ChooseServerAndEnter() {
    ASSERT_TRUE(IsOpen(WindowID::LoginWindow));
    ASSERT_TRUE(FramesUntil([] { return Windows().GetWindow(WindowID::LoginWindow) &&
                                        HasPoint(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
    CloseGameNotice();
    if (HasFatalFailure()) return;
    Shot("06_server");
    Tap(WindowID::LoginWindow, "Center/serverElement");
    ASSERT_TRUE(FramesUntil([] { return HasPoint(PathIn(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)")); }));
    Shot("07_server_list");
    const auto* status = engine::GameObject::Find(PathIn(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)/Status"));
    const auto* statusText = status ? status->GetComponent<engine::ui::Text>() : nullptr;
    EXPECT_EQ(statusText ? statusText->GetText() : "?", "新服") << "the local server is open to new players";
    Tap(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)");
    Tap(WindowID::LoginWindow, "Center/btnButton");
    EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(10084)}) << "Enter waits for the agreement";
    Tap(WindowID::LoginWindow, "Center/agreeXieyi");
    EXPECT_EQ(GlobalData::GetAgreeState(), 1);
    Tap(WindowID::LoginWindow, "Center/btnButton");
  }

  // A new role named, its opening played, up to the main screen.
  void NameRoleAndOpen(const std::string& name) {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CreatingCharacterWindow); })) << "no role creation";
    // The window settles its input's layout a moment after it opens.
    Seconds(0.5);
    TypeInto(WindowID::CreatingCharacterWindow, "Center/NameInput", name);
    Tap(WindowID::CreatingCharacterWindow, "Center/btnSure");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::OpenWindow); }))
        << "no opening; popups: " << testing::PrintToString(popups_) << " tips: " << testing::PrintToString(tips_);
    Seconds(4.0);
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow) && IsOpen(WindowID::MainTitleWindow); }));
  }

  static bool HasPoint(const std::string& path) { return engine::ui::ScriptedInput::ScreenPointOf(path).has_value(); }

  // Whether the window's own picture takes the screen's centre.
  static bool InFront(WindowID id) {
    const Window* window = Windows().GetWindow(id);
    const auto hits = engine::ui::EventSystem::Current()->RaycastAll({375, 667});
    if (!window || hits.empty()) return false;
    for (const engine::Transform* node = &hits.front().gameObject->GetTransform(); node; node = node->Parent()) {
      if (node == &window->GetTransform()) return true;
    }
    return false;
  }

  static constexpr double kFrame = 1.0 / 30.0;

  std::vector<std::string> journal_;
  testsupport::DialogRecorder dialogs_;
  std::vector<Popup>& popups_ = dialogs_.popups;
  std::vector<std::string>& tips_ = dialogs_.tips;
  std::filesystem::path folder_;
  std::filesystem::path shots_;
  ClientConfig config_;
  testsupport::SecretScan secrets_;
  testsupport::LocalServers server_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::CredentialStore> credentials_;
  std::shared_ptr<SdkDouble> sdk_;
  testsupport::OffscreenDrawing drawing_;
  engine::ManualClock clock_{1000};
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  testsupport::ShotRenderer* shotRenderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

}  // namespace screens_testing
