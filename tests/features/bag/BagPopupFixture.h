#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagClasses.h"
#include "features/bag/BagPopupWindow.h"
#include "features/stages/StageTables.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/WindowPaths.h"
#include "ui/WindowFixture.h"

namespace bagtest {

// The item popup from its template over the sample item, shop, exchange,
// synthesis, VIP, constant, buff and text tables, with a logged-in player of
// level 50 and the windows it opens (tips, help, drop sources) replaced by
// recorders; tips close as they open. Requests are recorded, not sent.
class BagPopupTest : public testsupport::FeatureWindowTest {
 protected:
  BagPopupTest() : FeatureWindowTest(requests_) {
    RegisterBagClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::MonsterSourceWindow});
    stagetest::LoadSampleTables(
        {"item", "shop", "exchange", "synthesis", "vipconfig", "constant", "buff1", "buff2", "textConfig", "equip"});
    user_->level = 50;
  }

  BagPopupWindow& Open(WindowArgs args) {
    auto* popup = dynamic_cast<BagPopupWindow*>(Manager().OpenWindow(WindowID::BagPopupWindow, std::move(args)));
    EXPECT_NE(popup, nullptr);
    StepFrames();
    return *popup;
  }
  static WindowArgs Args(int32_t id, eBagPopup mode) { return {id, mode}; }

  // A stack of the item whose stack id is the item id, as the local server keeps them.
  static void Hold(int32_t csvId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = csvId;
    stack->CsvId = csvId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(std::move(stack));
  }

  // A scripted tap on an object of the popup, by its path below the window's root.
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::BagPopupWindow, relative))) << relative;
    StepFrames();
  }

  [[nodiscard]] static bool IsOpen() { return testsupport::IsWindowOpen(WindowID::BagPopupWindow); }
  [[nodiscard]] static bool Shown(const engine::Handle<engine::GameObject>& panel) {
    return panel.Get() && panel->ActiveInHierarchy();
  }
  template <typename Control>
  [[nodiscard]] static bool Shown(const engine::Handle<Control>& control) {
    return control.Get() && control->GetGameObject().ActiveInHierarchy();
  }
  [[nodiscard]] static std::string TextOf(const engine::Handle<engine::ui::Text>& text) {
    return text.Get() ? text->GetText() : "<none>";
  }
  [[nodiscard]] static bool Usable(const engine::Handle<engine::ui::Button>& button) {
    return button.Get() && button->Enabled() && button->Interactable();
  }

  // The (id, count) of every request of that type sent, in order.
  template <typename Request>
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Sent(const std::string& type) const {
    std::vector<std::pair<int32_t, int32_t>> found;
    size_t index = 0;
    for (const auto& request : requests_.sent) {
      if (request.type != type) continue;
      const auto body = requests_.Body<Request>(type, index++);
      found.emplace_back(body.id(), CountOf(body));
    }
    return found;
  }

  testsupport::RequestsByType requests_;

 private:
  template <typename Request>
  static int32_t CountOf(const Request& body) {
    if constexpr (requires { body.num(); }) {
      return body.num();
    } else {
      return body.count();
    }
  }
};

}  // namespace bagtest
