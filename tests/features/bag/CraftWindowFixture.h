#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/RectUtility.h"
#include "features/bag/BagClasses.h"
#include "features/stages/StageTables.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/WindowPaths.h"
#include "ui/windows/WindowManager.h"

namespace bagtest {

// The synthesis and smelting windows from their templates over the sample
// item, equipment and text tables, with the tips, the item popup, the help,
// the shop and the top bar replaced by recorders and the real confirmation
// popup; requests are recorded.
class CraftWindowFixture : public testsupport::FeatureWindowTest {
 protected:
  static constexpr const char* kConfirm = "Center/TwoBtnDesc/btnGrid/btnOk";

  CraftWindowFixture() : FeatureWindowTest(requests_) {
    RegisterBagClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::BagPopupWindow, WindowID::MainTitleWindow, WindowID::HelpWindow,
             WindowID::ShopWindow});
    stagetest::LoadSampleTables({"item", "equip", "textConfig"});
    user_->coin = 1000000;
  }

  template <typename T>
  T& Open(WindowID id, WindowArgs args = {}) {
    auto* window = dynamic_cast<T*>(Manager().OpenWindow(id, std::move(args)));
    if (!window) throw std::runtime_error("the window did not open");
    StepFrames();
    return *window;
  }
  // A stack of the item under its own stack id (the item id plus stackOffset).
  static constexpr int32_t kStackOffset = 7000000;
  static void Hold(int32_t csvId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = csvId + kStackOffset;
    stack->CsvId = csvId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(std::move(stack));
  }
  void Tap(WindowID id, const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(id, relative))) << relative;
    StepFrames();
  }
  void TapControl(const engine::GameObject& control) {
    StepFrames();
    input_->TapAt(engine::ui::RectUtility::ScreenCenter(*control.GetRectTransform()));
    StepFrames();
  }
  void Confirm() { Tap(WindowID::PopupWindow, kConfirm); }

  testsupport::RequestsByType requests_;
};

}  // namespace bagtest
