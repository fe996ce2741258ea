#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdkDouble.h"
#include "app/BootServices.h"
#include "app/ClientConfig.h"
#include "app/GameStart.h"
#include "app/NotifierManager.h"
#include "client/GameLibraries.h"
#include "data/GlobalData.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "support/DialogRecorder.h"
#include <filesystem>
#include <unistd.h>
#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "net/account/AccountHttp.h"
#include "screens/ScreenClasses.h"
#include "screens/ScreenDialogs.h"
#include "ui/GameUi.h"
#include "ui/WindowFixture.h"

namespace screens_testing {

using Popup = testsupport::RecordedPopup;

// The window test with the login layer's classes and the boot's links of
// the login layer, an SDK double on a channel, a boot object on a platform,
// and the one-button popups and tips recorded instead of shown.
class ScreenTest : public ui_testing::WindowTest {
 protected:
  explicit ScreenTest(int32_t channel = 0, std::string platform = "PC") : sdk_(std::make_shared<SdkDouble>(channel)) {
    RegisterScreenClasses(engine_->Components());
    GameSDK::SetBridge(sdk_);
    GameSDK::Messages().Clear();
    boot_ = &engine::GameObject::Create("GameStart").AddComponent<GameStart>(ClientConfig{});
    boot_->curPlatform = std::move(platform);
    // Only its platform record is wanted: disabled, it opens no first window.
    boot_->SetEnabled(false);
    BootServices services;
    AddGameUiServices(services);
    BootServices::Install(std::move(services));
    dialogs_.Install();
    FindGameLibrary("screens")->link();
  }

  ~ScreenTest() override {
    GlobalData::InstallStores(nullptr, nullptr);
    if (!storeFolder_.empty()) std::filesystem::remove_all(storeFolder_);
    AccountHttp::Reset();
    GameSDK::SetBridge(nullptr);
    GameSDK::Messages().Clear();
    NotifierManager::Unreg();
    engine_.reset();
    DataManager::ReleaseStore();
    dialogs_.Uninstall();
    BootServices::Install({});
  }

  // A placeholder window of that id, journaled, in place of its real class.
  void Placeholder(WindowID id, eWindowLayer layer = eWindowLayer::Normal) { AddWindow(id, layer); }
  [[nodiscard]] bool IsOpen(WindowID id) {
    const Window* window = Manager().GetWindow(id);
    return window && window->IsActive;
  }
  template <typename T>
  T& Open(WindowID id, const WindowArgs& args = {}) {
    Window* window = Manager().OpenWindow(id, args);
    auto* typed = dynamic_cast<T*>(window);
    if (!typed) throw std::runtime_error("window " + std::string(WindowIDName(id)) + " did not open");
    return *typed;
  }
  // A table from CSV rows after its four header lines.
  static void Table(const std::string& name, std::vector<std::string> lines) {
    DataManager::FillCsvData(name, std::move(lines));
  }
  void Seconds(double seconds) { input_->StepSeconds(seconds); }
  // Taps the object at the scene path after a frame, so a window opened just
  // now has been laid out and takes pointers.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(path)) << path;
  }

  // Fresh settings and credential stores for GlobalData.
  void UseStores() {
    storeFolder_ = std::filesystem::temp_directory_path() /
                   ("screens-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(storeFolder_);
    std::filesystem::create_directories(storeFolder_);
    settings_ = std::move(platform::SettingsStore::Open(storeFolder_ / "settings.sqlite")).Value();
    credentials_ = std::move(platform::CredentialStore::Open(storeFolder_ / "credentials")).Value();
    GlobalData::InstallStores(settings_.get(), credentials_.get());
  }

  std::shared_ptr<SdkDouble> sdk_;
  GameStart* boot_ = nullptr;
  testsupport::DialogRecorder dialogs_;
  std::vector<Popup>& popups_ = dialogs_.popups;
  std::vector<std::string>& tips_ = dialogs_.tips;
  std::filesystem::path storeFolder_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::CredentialStore> credentials_;
};

}  // namespace screens_testing
