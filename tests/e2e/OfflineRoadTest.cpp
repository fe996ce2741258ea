#include <string>

#include "StagePlayRoad.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/stages/OfflineWindow.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

class OfflineRoadTest : public StagePlayRoadTest {};

// The gold mine track raised from the main screen's shortcut against the
// local servers: the reply redraws the window from the store.
TEST_F(OfflineRoadTest, ATrackIsRaisedOneLevelForItsGold) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  const int32_t gold = DataManager::Get<UserInfoData>()->gold;

  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "Assistant/List/Scroll View/Viewport/Content/Offline");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::OfflineWindow); })) << "the shortcut opened nothing";
  Tap(WindowID::OfflineWindow, "Center/Tracks/btnCoin1");
  auto* window = dynamic_cast<OfflineWindow*>(Windows().GetWindow(WindowID::OfflineWindow));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CostVal->GetText(), "50");
  Tap(WindowID::OfflineWindow, "Center/Hide/Upgrade/btnUpgrade");
  ASSERT_EQ(requests_.Bodies(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE).size(), 1u);
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->dicOffline[4] == 1; })) << "no upgrade reply";
  Settle();
  EXPECT_EQ(window->chooseType, 4);
  EXPECT_EQ(window->tracks[3].value->GetText(), "等级1");
  EXPECT_EQ(window->chooseLv->GetText(), "等级1");
  EXPECT_EQ(window->CostVal->GetText(), "100");
  EXPECT_EQ(window->LvRequire->GetText(), "需要6级");
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold - 50);
  Shot("offline");

  // Level 2 needs player level 6: the tip, nothing sent.
  Tap(WindowID::OfflineWindow, "Center/Hide/Upgrade/btnUpgrade");
  EXPECT_EQ(requests_.Bodies(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE).size(), 1u);
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
