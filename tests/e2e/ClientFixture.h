#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "RandomDraws.h"
#include "RoadPace.h"
#include "SandboxFixture.h"
#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "client/GameBoot.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NullAudioDevice.h"
#include "engine/Time.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "platform/CredentialStore.h"
#include "screens/ISdkBridge.h"
#include "support/OffscreenDrawing.h"
#include "support/ShotRenderer.h"
#include "support/WindowPaths.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace e2e {

// A valid identity number of someone born in 1949, and the other secrets
// the road uses.
inline constexpr const char* kIdentity = "11010519491231002X";
inline constexpr const char* kRealName = "张三";
inline constexpr const char* kPassword = "secret-pass";

// Passes every request on to the game-server connection and keeps a copy.
class ForwardingRecorder final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> body) override {
    sent.emplace_back(msgID, std::string(body.begin(), body.end()));
    NetManager* manager = NetManager::Instance();
    return manager && manager->Send(msgID, serverType, body);
  }
  // The bodies sent with the id, in order.
  [[nodiscard]] std::vector<std::string> Bodies(int32_t msgID) const {
    std::vector<std::string> bodies;
    for (const auto& [id, body] : sent) {
      if (id == msgID) bodies.push_back(body);
    }
    return bodies;
  }
  std::vector<std::pair<int32_t, std::string>> sent;
};

// The client started through the boot main runs (GameBoot), against the
// local test servers on free ports. Injected are only what a run is started
// with: a manual clock, a writable data folder of the test's own with an
// empty read-only one beside it (so the data update fetches every file),
// the account server's address, optionally an SDK bridge double, and the
// recording audio device; the game-server connection's sockets are the
// system's, watched (WatchedSocket). Frames run in game time (RoadPace): a
// scripted player taps at 30 frames a second, and waits are bounded by game
// time, not by real seconds or a count of frames. Laid out every frame,
// drawn offscreen only for a screenshot (when a font is found), saved under
// <build>/screenshots/e2e/. Requests are watched on their way to the
// connection. The engine's random draws are the middle of their ranges, so
// every fight of a road goes one way. The road helpers fail the test when a
// step does not come.
class ClientTest : public SandboxFixture {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;
  // Milliseconds of game time one fight's replay takes at most (a wait of
  // FramesUntil): a few minutes.
  static constexpr int kMaxFightTime = 1000 * 60 * 5;
  // Frames a settling runs at least, for what the last frame started.
  static constexpr int kSettleFrames = 3;

  void SetUp() override {
    SandboxFixture::SetUp();
    if (HasFatalFailure()) return;
    writable_ = folder_ / "writable";
    readOnly_ = folder_ / "readonly";
    std::filesystem::create_directories(readOnly_ / "raw");
    secrets_.Allow(writable_ / platform::CredentialStore::kDefaultFileName);
    for (const char* secret : {kPassword, kIdentity, kRealName}) secrets_.AddSecret(secret);

    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_BINARY_DIR) + "/resources";
    auto audio = std::make_unique<engine::NullAudioDevice>();
    audio_ = audio.get();
    options.audio = std::move(audio);
    drawing_.Into(options);
    renderer_ = drawing_.Renderer();
    if (options.renderer) {
      auto shots = std::make_unique<testsupport::ShotRenderer>(std::move(options.renderer));
      shotRenderer_ = shots.get();
      options.renderer = std::move(shots);
    }
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    GameBoot::RegisterClasses(*engine_);
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, kFrame);
    pace_ = std::make_unique<RoadPace>(*engine_, clock_, kFrame);
    shots_ = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "e2e";
    std::filesystem::create_directories(shots_);
  }

  // Boots the client; a test may add overrides or an SDK bridge first.
  void StartClient() {
    BootInputs inputs;
    inputs.options.configOverrides = {"--account-server=127.0.0.1:" + std::to_string(server_->AccountPort()),
                                      "--data-dir=" + writable_.string(),
                                      // Logging on, as a player's debug build has it, so the
                                      // secret check sees every request the road logs.
                                      "--enableLog=true"};
    inputs.options.configOverrides.insert(inputs.options.configOverrides.end(), overrides_.begin(),
                                          overrides_.end());
    inputs.resourceFolder = std::string(CLIENT_BINARY_DIR) + "/resources";
    inputs.readOnlyFolder = readOnly_;
    inputs.sdkBridge = sdk_;
    ASSERT_TRUE(boot_.Boot(inputs)) << "the boot refused to start";
    pace_->Watch(*NetManager::Instance());
    NetAPI::SetSender(&requests_);
  }

  void TearDown() override {
    if (const UserInfoData* user = DataManager::Get<UserInfoData>()) secrets_.AddSecret(user->token);
    NetAPI::SetSender(nullptr);
    input_.reset();
    pace_.reset();
    AccountHttp::Reset();
    if (engine_) engine::Time::SetTimeScale(1.0f);
    engine_.reset();
    NotifierManager::Unreg();
    DataManager::ReleaseStore();
    engine::ui::FontMetrics::SetCurrent(nullptr);
    Debuger::EnableLog = false;
    SandboxFixture::TearDown();
  }

  [[nodiscard]] static WindowManager& Windows() { return *WindowManager::GetSingleton(); }
  [[nodiscard]] static bool IsOpen(WindowID id) { return testsupport::IsWindowOpen(id); }
  // The common popup while it shows, else null.
  [[nodiscard]] static PopupWindow* Popup() {
    auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    return popup && popup->IsActive ? popup : nullptr;
  }
  // How many of an item the player holds (0 without a stack).
  [[nodiscard]] static int64_t Held(int32_t csvId) {
    const ItemSvrData* stack = DataManager::Get<ItemSvrData>(RecordKey::Int(csvId));
    return stack ? stack->Count : 0;
  }
  [[nodiscard]] static std::string PathIn(WindowID id, const std::string& relative) {
    return testsupport::WindowObjectPath(id, relative);
  }
  [[nodiscard]] static bool Shown(const std::string& path) {
    return engine::ui::ScriptedInput::ScreenPointOf(path).has_value();
  }

  // Frames until done holds, at most limit milliseconds of game time (20 s
  // by default): whole frames as fast as they run, real time while the
  // client waits on a reply, a connect, a download or a worker job (see
  // RoadPace), and a few real seconds more at a standing clock before it
  // gives up. At least one frame.
  bool FramesUntil(const std::function<bool()>& done, int limit = 20000) {
    return pace_->Until(done, limit / 1000.0, [this] { return AwaitsOutside(); });
  }
  // Frames that leave the clock where it is, until nothing is on its way to
  // the client any more: no request queued or unanswered, no bytes unread,
  // and the connection quiet for a moment (pushes come after replies).
  void Settle() {
    const auto began = RoadPace::RealClock::now();
    for (int i = 0; i < kSettleFrames || AwaitsOutside(); ++i) {
      if (RoadPace::RealClock::now() - began > std::chrono::duration<double>(RoadPace::kRealGrace)) return;
      pace_->StandingFrame();
    }
  }
  // Whether the client waits on something outside its frames.
  [[nodiscard]] bool AwaitsOutside() const {
    return pace_ && pace_->AwaitsOutside(IsOpen(WindowID::ConnectServerWindow));
  }
  void Seconds(double seconds) { input_->StepSeconds(seconds); }
  // The waiting window covers the screen from the frame a request goes out
  // until its reply, as a player sees it; a tap waits for it to go and for
  // no request to be left in the queue (the next one would bring it back in
  // the middle of the tap), and lands a frame after its window opened.
  void Tap(WindowID id, const std::string& relative) {
    UntilNothingWaits();
    TapOnTop(id, relative);
  }
  void UntilNothingWaits() {
    ASSERT_TRUE(FramesUntil([this] { return !AwaitsOutside(); }, 5000)) << "the waiting window stays";
  }
  [[nodiscard]] static bool NothingQueued() {
    const NetManager* net = NetManager::Instance();
    return !net || net->QueuedCount() == 0;
  }
  // A tap on a control above the waiting window.
  void TapOnTop(WindowID id, const std::string& relative) {
    input_->StepFrames();
    ASSERT_TRUE(input_->Tap(PathIn(id, relative))) << relative;
  }
  void TypeInto(WindowID id, const std::string& relative, const std::string& text) {
    Tap(id, relative);
    input_->Type(text);
  }
  // The shared popup's text, empty when it is not shown.
  [[nodiscard]] static std::string PopupText(const std::string& view) {
    const auto* text = Windows().GetWindow(WindowID::PopupWindow)
                           ? engine::GameObject::Find(PathIn(WindowID::PopupWindow, "Center/" + view + "/Content/Text"))
                           : nullptr;
    const auto* label = text ? text->GetComponent<engine::ui::Text>() : nullptr;
    return label && IsOpen(WindowID::PopupWindow) ? label->GetText() : std::string();
  }
  // Runs a frame that leaves the clock where it is and draws it (the other
  // frames of a road draw nothing).
  void DrawFrame() {
    if (shotRenderer_) shotRenderer_->DrawNextFrame();
    engine_->Step();
  }
  // Draws a frame and saves it; nothing without a font.
  void Shot(const std::string& name) {
    if (!renderer_) return;
    DrawFrame();
    EXPECT_TRUE(renderer_->SaveScreenshot(shots_ / (name + ".png"))) << name;
  }

  // The own-account road of a new adult player, from the health advisory to
  // the main screen: registration, real name, server choice, Enter.
  void ReachTheMainScreen(const std::string& account = "tester01", const std::string& password = kPassword) {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); })) << "no account window";
    // The health advisory stays in front of the account window for its 3 s.
    for (int i = 0; i < 8 && IsOpen(WindowID::DefenceIndulgeWindow); ++i) Seconds(0.5);
    ASSERT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow)) << "the advisory stays";
    Tap(WindowID::AccountInfoWindow, "Center/Login/BtnResig");
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/AccountInput3", account);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/PasswordInput2", password);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/passwordConfirm", password);
    Tap(WindowID::AccountInfoWindow, "Center/Resig/BtnSureResig");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RealNameWindow); })) << "no real-name check";
    TypeInto(WindowID::RealNameWindow, "Center/NameUnput", kRealName);
    TypeInto(WindowID::RealNameWindow, "Center/NameCodeInput", kIdentity);
    Tap(WindowID::RealNameWindow, "Center/btnCheck");
    ASSERT_TRUE(FramesUntil([] { return !PopupText("OneBtnText").empty(); })) << "no verification popup";
    Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
    ASSERT_TRUE(FramesUntil([] { return Shown(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
    // The account server's notice lies over the server choice until closed.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AnnouncementWindow); })) << "no notice of the account server";
    Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
    ASSERT_FALSE(IsOpen(WindowID::AnnouncementWindow));
    Tap(WindowID::LoginWindow, "Center/agreeXieyi");
    Tap(WindowID::LoginWindow, "Center/btnButton");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow) || IsOpen(WindowID::CreatingCharacterWindow); }))
        << "neither the main screen nor role creation";
    if (IsOpen(WindowID::CreatingCharacterWindow)) {
      TypeInto(WindowID::CreatingCharacterWindow, "Center/NameInput", "晨光勇者");
      Tap(WindowID::CreatingCharacterWindow, "Center/btnSure");
      ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::OpenWindow); })) << "no opening";
      Seconds(3.5);
    }
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow); })) << "no main screen";
    ASSERT_NE(DataManager::Get<UserInfoData>(), nullptr);
    userId_ = DataManager::Get<UserInfoData>()->userId;
  }

  // The road into the game for tests of what lies beyond it.
  void ReachTheGame() { ReachTheMainScreen(); }

  // Enters the game on server 1 again, until the fresh snapshot has filled
  // the store (after the test changed the role on the server).
  bool EnterGame() {
    bool entered = false;
    ObserverToken token;
    NotifierManager::Reg<const NotifierManager::Args&>(UserInfoEvents::GetUserInfoSuccess, token,
                                                       [&](const std::string&, const NotifierManager::Args&) {
                                                         entered = true;
                                                         return false;
                                                       });
    NetAPI::EnterGame(1);
    const bool arrived = FramesUntil([&] { return entered; });
    NotifierManager::Unreg<const NotifierManager::Args&>(UserInfoEvents::GetUserInfoSuccess, token);
    EXPECT_TRUE(arrived) << "no player snapshot";
    return arrived;
  }

  std::filesystem::path writable_;
  std::filesystem::path readOnly_;
  std::vector<std::string> overrides_;
  std::shared_ptr<ISdkBridge> sdk_;
  engine::ManualClock clock_{1000};
  engine::NullAudioDevice* audio_ = nullptr;
  testsupport::OffscreenDrawing drawing_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  testsupport::ShotRenderer* shotRenderer_ = nullptr;
  // The boot outlives the engine: its stores are read until the engine ends.
  GameBoot boot_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
  std::unique_ptr<RoadPace> pace_;
  // Every fight of a road runs one way, whatever the system's seed.
  MiddleDraws draws_;
  ForwardingRecorder requests_;
  std::filesystem::path shots_;
  int32_t userId_ = 0;
};

// The client booted before each test.
class BootedClientTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (HasFatalFailure()) return;
    StartClient();
  }
};

}  // namespace e2e
