// The item popup drawn through the renderer's offscreen path and saved under
// the build folder (screenshots/bag/) for a look: the information card with
// its use chooser over it, and a purchase.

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
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "features/bag/BagClasses.h"
#include "features/bag/BagPopupWindow.h"
#include "features/stages/StageTables.h"
#include "support/OffscreenDrawing.h"
#include "support/WindowPaths.h"
#include "ui/GameUi.h"
#include "ui/windows/WindowManager.h"

namespace bagtest {
namespace {

namespace fs = std::filesystem;

// Builds a whole engine that draws offscreen and runs on a manual clock, then fills the store with
// sample tables and a level 50 player holding 50000 coins.
class BagPopupShotTest : public ::testing::Test {
 protected:
  BagPopupShotTest() {
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    // The drawing has to be put into the options before they are moved into the engine.
    drawing_.Into(options);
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
    // The scripted input was built on the engine, so it goes first.
    input_.reset();
    engine_.reset();
  }

  void Save(const std::string& name) {
    // Frames advance only when stepped, so the picture is taken after the last open or tap has had
    // two frames to take effect.
    input_->StepFrames(2);
    EXPECT_TRUE(drawing_.Save(fs::path(CLIENT_BINARY_DIR) / "screenshots" / "bag" / name)) << name;
  }

  // The engine keeps the address of this clock; members are destroyed in reverse order, so
  // declaring it first lets it outlive the engine.
  engine::ManualClock clock_;
  testsupport::OffscreenDrawing drawing_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

TEST_F(BagPopupShotTest, TheCardTheUseChooserAndAPurchase) {
  ASSERT_TRUE(drawing_.Ok()) << drawing_.Error();
  auto stack = std::make_shared<ItemSvrData>();
  stack->Id = stack->CsvId = 100202;
  stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(100202));
  // A stack of 150 is larger than the 99 that the use chooser offers at most.
  stack->Count = 150;
  DataManager::AddOrUpdateSvrData(stack);
  WindowManager& manager = *WindowManager::GetSingleton();
  // The arguments are the item's table id and the popup's mode. The id is spelled as int32_t
  // because the arguments are held as std::any, which gives a value back only under its exact
  // type.
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{100010}, eBagPopup::Info}), nullptr);
  Save("item_card.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{100202}, eBagPopup::Info}), nullptr);
  input_->StepFrames(2);
  // The card for 100202 is open at this point, and the tap on its use button brings the chooser up
  // over it.
  ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::BagPopupWindow, "Center/PropInfo/PropInfo/Btns/btnUse")));
  Save("item_use.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{3}, eBagPopup::Buy}), nullptr);
  Save("shop_buy.png");
  ASSERT_NE(manager.OpenWindow(WindowID::BagPopupWindow, {int32_t{6}, eBagPopup::Synthetise, int32_t{4}}), nullptr);
  Save("synthesis.png");
}

}  // namespace
}  // namespace bagtest
