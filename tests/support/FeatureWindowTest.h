#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/SettingsFolder.h"
#include "data/records/UserInfoData.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "support/ArgsRecorder.h"
#include "ui/GameUi.h"
#include "ui/WindowFixture.h"

namespace testsupport {

// The base of the feature windows' fixtures: an empty store and event bus,
// Chinese texts, a private settings store, the UI framework's boot services,
// requests handed to the fixture's sender instead of the network, a
// logged-in player, and a journal of the windows a test replaces by
// ArgsRecorder stand-ins (StandIn). The fixture's own classes and tables are
// the derived fixture's.
class FeatureWindowTest : public ui_testing::WindowTest {
 protected:
  // sender: where requests go; a member of the derived fixture may be passed
  // before it is built, as nothing is sent until a test runs.
  explicit FeatureWindowTest(INetSender& sender) {
    engine_->Components().Register("ArgsRecorder", [this] { return std::make_unique<ArgsRecorder>(&opens_); });
    DataManager::ReleaseStore();
    NotifierManager::Unreg();
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    NetAPI::SetSender(&sender);
    BootServices services;
    AddGameUiServices(services);
    BootServices::Install(std::move(services));
    user_ = std::make_shared<UserInfoData>();
    user_->userId = 4711;
    user_->level = 1;
    DataManager::AddOrUpdateSvrData(user_);
  }
  ~FeatureWindowTest() override {
    NetAPI::SetSender(nullptr);
    BootServices::Install({});
    Localization::SetLanguageSource(nullptr);
    NotifierManager::Unreg();
    DataManager::ReleaseStore();
  }

  // Windows the window under test opens, replaced by recorders: tips on the
  // toast layer (they close as they open), the others on the normal one.
  void StandIn(std::initializer_list<WindowID> ids) {
    for (WindowID id : ids) {
      AddWindow(id, id == WindowID::TipWindow ? eWindowLayer::Toast : eWindowLayer::Normal, "ArgsRecorder");
    }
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

  SettingsFolder settings_;
  std::shared_ptr<UserInfoData> user_;
  std::vector<std::pair<WindowID, WindowArgs>> opens_;
};

}  // namespace testsupport
