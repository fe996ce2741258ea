/*
 * Plays one account through a fight, a logout, a server restart and a second login, and compares
 * what stood before with what comes back. The role is compared twice: as the server's own record
 * right after the restart, and as the client's data after login. Server time is moved on only
 * between these two, so the first comparison sees the restart alone. The offline reward is then
 * claimed through the popup, and the coins must grow by just what it showed.
 */
#include <chrono>
#include <optional>
#include <string>

#include "StagePlayRoad.h"
#include "data/records/StageSvrData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kCoinItem;
using testsupport::kFirstStage;

class RestartRoadTest : public StagePlayRoadTest {
 protected:
  static std::string OfflineText(const std::string& relative) {
    const auto* node = engine::GameObject::Find(PathIn(WindowID::PopupWindow, "Center/Offline/" + relative));
    const auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
};

// A new player clears the first stage and leaves; the local servers stop
// and start again, as `make run` closed and opened two hours later. The
// same account logs into the same role, not role creation, and finds it as
// it was: its name, level, coins and cleared stage; the offline popup pays
// for the two hours between.
TEST_F(RestartRoadTest, TheRoleComesBackWholeAfterARestartAndTheTimeBetweenIsPaid) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Windows().OpenWindow(WindowID::CharpterWindow), nullptr);
  Tap(WindowID::CharpterWindow, "Center/btnChallenge");
  FightUntilReported(pb::CS_STAGE_ADVENTURE_END, 1);
  ASSERT_FALSE(HasFatalFailure());
  LeaveResult(true);
  Settle();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  // Name, level and coins are copied out, since the client's record is fetched anew after the
  // second login and the old pointer is not used again.
  const std::string name = user->Name;
  const int32_t level = user->level;
  const int64_t coins = Held(kCoinItem);
  Windows().CloseWindow(WindowID::FightResultWindow);
  OpenMainScreen();
  LogOut();
  ASSERT_FALSE(HasFatalFailure());
  const std::optional<sandbox::Role> before = server_->Roles().Find(userId_);
  // Makes sure there is progress to lose: without the cleared stage the comparison after the
  // restart would prove little.
  ASSERT_TRUE(before && before->clearedStage == kFirstStage);

  // The dot calls the holder of the servers, while the arrow elsewhere reaches the server it
  // holds.
  server_.Restart();
  ASSERT_FALSE(HasFatalFailure());
  const std::optional<sandbox::Role> after = server_->Roles().Find(userId_);
  ASSERT_TRUE(after) << "the role did not outlast the servers";
  EXPECT_TRUE(*after == *before) << "the role came back changed";
  // 7230 seconds are 120.5 minutes, which count as 120 whole ones. The extra 30 seconds keep the
  // count away from the edge at exactly two hours.
  PassServerTime(std::chrono::hours(2) + std::chrono::seconds(30));
  LogInAgain();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::LoginWindow, "Center/btnButton");
  // Waiting for either window lets a lost role fail at once with its own message, not as a
  // time-out.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow) || IsOpen(WindowID::CreatingCharacterWindow); }));
  ASSERT_FALSE(IsOpen(WindowID::CreatingCharacterWindow)) << "the role was made anew";
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainTitleWindow); }));
  Settle();
  user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Name, name);
  EXPECT_EQ(user->level, level);
  // The offline pay is still unclaimed here, so the coins must equal those held before the logout.
  EXPECT_EQ(Held(kCoinItem), coins);
  const StageSvrData* stage = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->StageId, kFirstStage);
  EXPECT_EQ(user->ExpOffline, 120);
  EXPECT_EQ(user->CoinOffline, 120);

  Tap(WindowID::MainTitleWindow, "grid_Get/R_GetIcon1");
  ASSERT_TRUE(Popup() && Popup()->State().popupType == ePopupType::Offline) << "no offline popup";
  EXPECT_EQ(OfflineText("Get/2/Time/Value"), "120分钟");
  // 120 minutes at 20 coins each make 2400, the same amount the stack must gain after the claim.
  EXPECT_EQ(OfflineText("Get/2/Input/Value"), "2400");
  Shot("restart-offline-popup");
  Tap(WindowID::PopupWindow, "Center/Offline/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  Settle();
  EXPECT_EQ(Held(kCoinItem), coins + 2400);
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
