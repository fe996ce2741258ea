#include <chrono>
#include <string>

#include "StagePlayRoad.h"
#include "data/tables/ItemCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/stages/OfflineWindow.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

class OfflineRoadTest : public StagePlayRoadTest {
 protected:
  static bool OfflineButtonShown() { return Shown(PathIn(WindowID::MainTitleWindow, "grid_Get/R_GetIcon1")); }
  static int64_t Coins() { return Held(100001); }
  // A text of the offline popup.
  static std::string OfflineText(const std::string& relative) {
    const auto* node = engine::GameObject::Find(PathIn(WindowID::PopupWindow, "Center/Offline/" + relative));
    const auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // The player leaves for the time given on the servers' clock, then logs
  // in again with the saved account, up to the server choice.
  void LogOutAndComeBackAfter(std::chrono::seconds away) {
    LogOut();
    ASSERT_FALSE(HasFatalFailure());
    PassServerTime(away);
    LogInAgain();
  }
};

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

// A new player logs out from the settings and leaves for two hours; logged
// in again, the top bar offers what the time away gathered, and the claim pays
// what the popup showed: 5 experience and 20 coin a minute at the tracks'
// first levels.
TEST_F(OfflineRoadTest, TheTimeAwayIsClaimedFromTheTopBarAfterLoggingInAgain) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(OfflineButtonShown()) << "a new player has no time away";

  LogOutAndComeBackAfter(std::chrono::hours(2) + std::chrono::seconds(30));
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::LoginWindow, "Center/btnButton");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow) && IsOpen(WindowID::MainTitleWindow); }))
      << "not back in the game";
  Settle();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->ExpOffline, 120);
  EXPECT_EQ(user->CoinOffline, 120);
  ASSERT_TRUE(OfflineButtonShown());
  const int64_t coins = Coins();

  Tap(WindowID::MainTitleWindow, "grid_Get/R_GetIcon1");
  ASSERT_TRUE(Popup() && Popup()->State().popupType == ePopupType::Offline) << "no offline popup";
  EXPECT_EQ(OfflineText("Get/1/Time/Value"), "120分钟");
  EXPECT_EQ(OfflineText("Get/2/Time/Value"), "120分钟");
  EXPECT_EQ(OfflineText("Get/1/Input/Value"), "600");
  EXPECT_EQ(OfflineText("Get/2/Input/Value"), "2400");
  // Each line names what its claim pays: the coin line the coin item.
  EXPECT_EQ(OfflineText("Get/1/Label"), DataManager::Get<ItemCsvData>(RecordKey::Int(100003))->Name);
  EXPECT_EQ(OfflineText("Get/2/Label"), DataManager::Get<ItemCsvData>(RecordKey::Int(100001))->Name);
  Shot("offline-popup");

  Tap(WindowID::PopupWindow, "Center/Offline/btnGrid/btnOk");
  ASSERT_EQ(requests_.Bodies(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE).size(), 1u);
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  Settle();
  Shot("offline-claimed");
  EXPECT_EQ(Coins(), coins + 2400);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->level, 3) << "600 experience: 120 to level 2, 280 to level 3";
  EXPECT_EQ(DataManager::Get<UserInfoData>()->ExpOffline, 0);
  EXPECT_FALSE(OfflineButtonShown()) << "nothing left to claim";
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
