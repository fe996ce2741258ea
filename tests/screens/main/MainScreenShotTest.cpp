// The main screen with the top bar as the sample game server's new player
// sees it, drawn through the renderer's offscreen path and saved under the
// build folder (screenshots/main/) for a look.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "app/DeviceTime.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "platform/SettingsStore.h"
#include "screens/main/MainScreenClasses.h"
#include "screens/main/MainScreenFixture.h"
#include "support/OffscreenDrawing.h"
#include "support/SamplePlayer.h"
#include "ui/GameUi.h"
#include "ui/windows/WindowManager.h"

namespace mainscreen_testing {
namespace {

namespace fs = std::filesystem;

// Renders the main screen and the top bar offscreen, saves the result as a PNG and reads it back
// to check its size. The constructor builds a drawing engine and hooks up the folder source,
// settings store and recording sender; the test then loads the sample world, adds a player, opens
// both windows and steps frames before the capture. It assembles this setup itself instead of
// deriving from MainScreenTest and borrows RecordingSender from that fixture's header.
class MainScreenShotTest : public ::testing::Test {
 protected:
  MainScreenShotTest() {
    // mkdtemp writes the final name into this array, so it must be writable. On failure it returns
    // null and folder_ stays empty.
    char pattern[] = "/tmp/mainscreen-shot-XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    PathHelper::SetPersistentFolderSource([root = (folder_ / "persistent").string()] { return root; });
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    engine_ = testsupport::MakeDrawingEngine(clock_, drawing_);
    renderer_ = drawing_.Renderer();
    RegisterGameUiClasses(engine_->Components());
    RegisterMainScreenClasses(engine_->Components());
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_);
    DataManager::ReleaseStore();
    auto opened = platform::SettingsStore::Open(folder_ / "settings.db");
    if (opened) settings_ = std::move(opened.Value());
    GlobalData::InstallStores(settings_.get(), nullptr);
    NetAPI::SetSender(&sender_);
  }

  ~MainScreenShotTest() override {
    // The global hooks are cleared before the objects they point to are destroyed: the sender
    // first, then the stores ahead of settings_. input_ was built on *engine_ and therefore goes
    // before it.
    NetAPI::SetSender(nullptr);
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    DataManager::ReleaseStore();
    input_.reset();
    engine_.reset();
    PathHelper::SetPersistentFolderSource(nullptr);
    DeviceTime::UseSystem();
    // With an error code, remove_all reports a failure without throwing, which matters inside a
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  engine::ManualClock clock_;
  testsupport::OffscreenDrawing drawing_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
  RecordingSender sender_;

 private:
  fs::path folder_;
  std::unique_ptr<platform::SettingsStore> settings_;
};

TEST_F(MainScreenShotTest, SamplePlayerOnTheMainScreen) {
  ASSERT_TRUE(drawing_.Ok()) << drawing_.Error();
  LoadWholeSampleWorld();
  testsupport::AddNewPlayer("青禾旅人");
  // A fixed server time keeps whatever the screen derives from it the same on each run.
  TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, 5, 12, 0, 0);
  WindowManager& manager = *WindowManager::GetSingleton();
  ASSERT_NE(manager.OpenWindow(WindowID::MainWindow), nullptr);
  ASSERT_NE(manager.OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
  input_->StepFrames(3);

  // Lies outside the temporary folder_, so the picture survives the teardown.
  const fs::path folder = fs::path(CLIENT_BINARY_DIR) / "screenshots" / "main";
  fs::create_directories(folder);
  const fs::path file = folder / "main_screen.png";
  ASSERT_TRUE(renderer_->SaveScreenshot(file));
  // Loading the saved file checks what reached the disk. The handle frees the surface, and the
  // assertion below must precede any access to its size.
  engine::sdl::UniqueSurface picture(IMG_Load(file.c_str()));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 750);
  EXPECT_EQ(picture->h, 1334);
}

}  // namespace
}  // namespace mainscreen_testing
