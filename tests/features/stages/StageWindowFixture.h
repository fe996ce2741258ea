#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "StageTables.h"
#include "app/BootServices.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/SettingsFolder.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "features/stages/StageClasses.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "proto/client/Stage.pb.h"
#include "support/FeatureWindowTest.h"
#include "ui/WindowFixture.h"

namespace stagetest {

// Keeps the requests instead of sending them.
class RequestRecorder final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t, std::span<const uint8_t> body) override {
    sent.push_back({msgID, std::string(body.begin(), body.end())});
    return true;
  }
  std::vector<std::pair<int32_t, std::string>> sent;
};

// The stage windows from their templates over the sample tables, with a
// private settings store, a logged-in player, and the windows they open
// (toasts, help, battle, hang-up, auto-continue, top bar) replaced by
// recorders; toasts close as they open. Requests are recorded, not sent.
class StageWindowTest : public testsupport::FeatureWindowTest {
 protected:
  // realHangUp: the hang-up window from its template instead of a recorder.
  explicit StageWindowTest(bool realHangUp = false) : FeatureWindowTest(requests_) {
    RegisterStageClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::FightWindow, WindowID::BagPopupWindow,
             WindowID::MainTitleWindow});
    if (!realHangUp) StandIn({WindowID::HangUpWindow});
    LoadSampleTables({"stage", "monster", "vipconfig", "player", "constant", "textConfig", "sysZhCN1"});
  }

  // The furthest adventure stage cleared.
  static void Cleared(int32_t stageId) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->StageId = stageId;
    DataManager::AddOrUpdateSvrData(record);
  }

  // The adventure begin requests sent, parsed.
  [[nodiscard]] std::vector<com::halcyon::protomsg::CSStageAdventureBegin> BeginRequests() const {
    std::vector<com::halcyon::protomsg::CSStageAdventureBegin> found;
    for (const auto& [id, body] : requests_.sent) {
      if (id != com::halcyon::protomsg::CS_STAGE_ADVENTURE_BEGIN) continue;
      com::halcyon::protomsg::CSStageAdventureBegin request;
      EXPECT_TRUE(request.ParseFromString(body));
      found.push_back(request);
    }
    return found;
  }

  // A tap on the object at the path below the UI root, after a frame so the
  // opened windows are laid out.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/" + path)) << path;
  }

  RequestRecorder requests_;
};

}  // namespace stagetest
