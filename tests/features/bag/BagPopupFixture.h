#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/SettingsFolder.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagClasses.h"
#include "features/bag/BagPopupWindow.h"
#include "features/stages/StageTables.h"
#include "net/NetAPI.h"
#include "support/ArgsRecorder.h"
#include "support/RequestsByType.h"
#include "support/WindowPaths.h"
#include "ui/WindowFixture.h"

namespace bagtest {

// The item popup from its template over the sample item, shop, exchange,
// synthesis, VIP, constant, buff and text tables, with a logged-in player of
// level 50 and the windows it opens (tips, help, drop sources) replaced by
// recorders; tips close as they open. Requests are recorded, not sent.
class BagPopupTest : public ui_testing::WindowTest {
 protected:
  BagPopupTest() {
    RegisterBagClasses(engine_->Components());
    engine_->Components().Register("ArgsRecorder",
                                   [this] { return std::make_unique<testsupport::ArgsRecorder>(&opens_); });
    for (WindowID id : {WindowID::TipWindow, WindowID::HelpWindow, WindowID::MonsterSourceWindow}) {
      AddWindow(id, id == WindowID::TipWindow ? eWindowLayer::Toast : eWindowLayer::Normal, "ArgsRecorder");
    }
    DataManager::ReleaseStore();
    NotifierManager::Unreg();
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    stagetest::LoadSampleTables(
        {"item", "shop", "exchange", "synthesis", "vipconfig", "constant", "buff1", "buff2", "textConfig", "equip"});
    NetAPIHooks hooks;
    hooks.sender = &requests_;
    NetAPI::SetHooks(std::move(hooks));
    BootServices services;
    AddGameUiServices(services);
    BootServices::Install(std::move(services));
    user_ = std::make_shared<UserInfoData>();
    user_->userId = 4711;
    user_->level = 50;
    DataManager::AddOrUpdateSvrData(user_);
  }
  ~BagPopupTest() override {
    NetAPI::SetHooks({});
    BootServices::Install({});
    Localization::SetLanguageSource(nullptr);
    NotifierManager::Unreg();
    DataManager::ReleaseStore();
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

  [[nodiscard]] std::vector<std::string> Tips() const {
    std::vector<std::string> tips;
    for (const auto& [id, args] : opens_) {
      if (id != WindowID::TipWindow || args.empty()) continue;
      if (const auto* text = std::any_cast<std::string>(&args.front())) tips.push_back(*text);
    }
    return tips;
  }
  [[nodiscard]] std::vector<WindowArgs> OpensOf(WindowID id) const {
    std::vector<WindowArgs> found;
    for (const auto& [opened, args] : opens_) {
      if (opened == id) found.push_back(args);
    }
    return found;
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

  SettingsFolder settings_;
  std::shared_ptr<UserInfoData> user_;
  testsupport::RequestsByType requests_;
  std::vector<std::pair<WindowID, WindowArgs>> opens_;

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
