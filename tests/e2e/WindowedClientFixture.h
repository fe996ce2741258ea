#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ClientFixture.h"
#include "app/BootServices.h"
#include "battle/result/ResultClasses.h"
#include "battle/screen/BattleScreenClasses.h"
#include "data/DataAPI.h"
#include "data/GlobalData.h"
#include "engine/Time.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "features/bag/BagClasses.h"
#include "features/economy/GameEmailProxy.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/equipment/GameEquipProxy.h"
#include "features/pets/GamePetProxy.h"
#include "features/pets/PetClasses.h"
#include "features/stages/GameStageProxy.h"
#include "features/stages/StageClasses.h"
#include "net/INetSender.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "screens/ScreenClasses.h"
#include "screens/main/MainScreenClasses.h"
#include "support/WindowPaths.h"
#include "ui/GameUi.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace e2e {

// Sends every request on to the game-server connection and keeps a copy.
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

// The client with its windows, as the desktop program sets it up: the UI
// toolkit, every layer's component classes, the stage, mail, equipment and
// pet listeners besides the login ones, the device settings, the store's
// rules and the window manager as a boot service; drawn offscreen when a
// font is found, so a test can save screenshots under
// <build>/screenshots/e2e/. Requests go to the game
// server through a recorder; the scripted player taps at 30 frames a second.
class WindowedClientTest : public ClientTest {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  void SetUp() override {
    fonts_ = std::make_shared<engine::sdl::FontSet>(engine::sdl::FontSettings {});
    if (fonts_->Ok()) {
      engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::sdl::TtfFontMetrics>(fonts_));
      auto renderer = engine::sdl::SdlRenderer::CreateOffscreen(fonts_);
      renderer_ = renderer.get();
      engineOptions_.renderer = std::move(renderer);
    }
    ClientTest::SetUp();
    if (HasFatalFailure()) return;
    engine::ui::InstallUi(*engine_);
    engine::ComponentRegistry& classes = engine_->Components();
    RegisterGameUiClasses(classes);
    RegisterResultClasses(classes);
    RegisterBattleScreenClasses(classes);
    RegisterScreenClasses(classes);
    RegisterMainScreenClasses(classes);
    RegisterStageClasses(classes);
    RegisterEquipmentClasses(classes);
    RegisterBagClasses(classes);
    RegisterPetClasses(classes);

    auto settings = platform::SettingsStore::Open(writable_ / "settings.sqlite");
    auto credentials = platform::CredentialStore::Open(writable_ / platform::CredentialStore::kDefaultFileName);
    ASSERT_TRUE(settings && credentials);
    settings_ = std::move(settings).Value();
    credentials_ = std::move(credentials).Value();
    GlobalData::InstallStores(settings_.get(), credentials_.get());
    DataAPI::InstallRules();
    ASSERT_TRUE(GameStageProxy::AddTo(registry_));
    ASSERT_TRUE(GameEmailProxy::AddTo(registry_));
    ASSERT_TRUE(GameEquipProxy::AddTo(registry_));
    ASSERT_TRUE(GamePetProxy::AddTo(registry_));

    BootServices services;
    AddGameUiServices(services);
    services.netManager = []() -> INetManager& { return *NetManager::GetSingleton(); };
    BootServices::Install(std::move(services));
    NetAPI::SetSender(&sender_);
    StartClient();
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, kFrame);
    shots_ = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "e2e";
    std::filesystem::create_directories(shots_);
  }

  void TearDown() override {
    NetAPI::SetSender(nullptr);
    input_.reset();
    NotifierManager::Unreg();
    if (engine_) engine::Time::SetTimeScale(1.0f);
    ClientTest::TearDown();
    engine::ui::FontMetrics::SetCurrent(nullptr);
    BootServices::Install({});
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    credentials_.reset();
  }

  [[nodiscard]] static WindowManager& Windows() { return *WindowManager::GetSingleton(); }
  [[nodiscard]] static bool IsOpen(WindowID id) { return testsupport::IsWindowOpen(id); }
  [[nodiscard]] static std::string PathIn(WindowID id, const std::string& relative) {
    return testsupport::WindowObjectPath(id, relative);
  }
  // A tap on an object of an open window, a frame after the window opened:
  // a tap in the very first frame does not land.
  void Tap(WindowID id, const std::string& relative) {
    input_->StepFrames();
    ASSERT_TRUE(input_->Tap(PathIn(id, relative))) << relative;
  }
  // Draws a frame that leaves the clock where it is and saves it; nothing
  // without a font.
  void Shot(const std::string& name) {
    if (!renderer_) return;
    Frame(0);
    EXPECT_TRUE(renderer_->SaveScreenshot(shots_ / (name + ".png"))) << name;
  }

  std::shared_ptr<engine::sdl::FontSet> fonts_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::CredentialStore> credentials_;
  ForwardingRecorder sender_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
  std::filesystem::path shots_;
};

}  // namespace e2e
