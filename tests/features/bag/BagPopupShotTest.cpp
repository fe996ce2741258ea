// The item popup drawn through the renderer's offscreen path and saved under
// the build folder (screenshots/bag/) for a look: the information card with
// its use chooser over it, and a purchase.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "features/bag/BagClasses.h"
#include "features/bag/BagPopupWindow.h"
#include "features/stages/StageTables.h"
#include "support/WindowPaths.h"
#include "ui/GameUi.h"
#include "ui/windows/WindowManager.h"

namespace bagtest {
namespace {

namespace fs = std::filesystem;

class BagPopupShotTest : public ::testing::Test {
 protected:
  BagPopupShotTest() : fonts_(std::make_shared<engine::sdl::FontSet>(engine::sdl::FontSettings{})) {
    engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::sdl::TtfFontMetrics>(fonts_));
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    auto renderer = engine::sdl::SdlRenderer::CreateOffscreen(fonts_);
    renderer_ = renderer.get();
    options.renderer = std::move(renderer);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    RegisterGameUiClasses(engine_->Components());
    RegisterBagClasses(engine_->Components());
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_);
    DataManager::ReleaseStore();
    stagetest::LoadSampleTables({"item", "shop", "constant", "vipconfig", "synthesis"});
    auto user = std::make_shared<UserInfoData>();
    user->userId = 1;
    user->level = 50;
    user->coin = 50000;
    DataManager::AddOrUpdateSvrData(std::move(user));
  }
  ~BagPopupShotTest() override {
    DataManager::ReleaseStore();
    input_.reset();
    engine_.reset();
    engine::ui::FontMetrics::SetCurrent(nullptr);
  }

  void Save(const std::string& name) {
    input_->StepFrames(2);
    const fs::path folder = fs::path(CLIENT_BINARY_DIR) / "screenshots" / "bag";
    fs::create_directories(folder);
    const fs::path file = folder / name;
    ASSERT_TRUE(renderer_->SaveScreenshot(file));
    engine::sdl::UniqueSurface picture(IMG_Load(file.c_str()));
    ASSERT_NE(picture, nullptr);
  }

  engine::ManualClock clock_;
  std::shared_ptr<engine::sdl::FontSet> fonts_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

TEST_F(BagPopupShotTest, TheCardTheUseChooserAndAPurchase) {
  ASSERT_TRUE(fonts_->Ok()) << fonts_->Error();
  auto stack = std::make_shared<ItemSvrData>();
  stack->Id = stack->CsvId = 100202;
  stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(100202));
  stack->Count = 150;
  DataManager::AddOrUpdateSvrData(stack);
  WindowManager& manager = *WindowManager::GetSingleton();
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{100010}, eBagPopup::Info}), nullptr);
  Save("item_card.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{100202}, eBagPopup::Info}), nullptr);
  input_->StepFrames(2);
  ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::BagPopupWindow, "Center/PropInfo/PropInfo/Btns/btnUse")));
  Save("item_use.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{3}, eBagPopup::Buy}), nullptr);
  Save("shop_buy.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{6}, eBagPopup::Synthetise, int32_t{4}}), nullptr);
  Save("synthesis.png");
}

}  // namespace
}  // namespace bagtest
