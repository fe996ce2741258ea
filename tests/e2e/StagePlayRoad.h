#pragma once

#include <string>

#include "ClientFixture.h"
#include "engine/Time.h"
#include "net/NetManager.h"
#include "net/NetWorkFlag.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/PopupWindow.h"

namespace e2e {

// The stage plays against the local servers: a role the test has moved on
// (on the server, then through a fresh snapshot) and fights that the battle
// screen replays faster than the player's speed.
class StagePlayRoadTest : public BootedClientTest {
 protected:
  // Frames of one fight's replay at most: a few minutes of game time.
  static constexpr int kMaxFightFrames = 30 * 60 * 5;

  // Changes the role on the local game server and enters again, so the
  // client's store holds what the server does.
  void MoveRoleOn(const std::function<void(sandbox::Role&)>& change) {
    const int32_t userId = DataManager::Get<UserInfoData>()->userId;
    ASSERT_TRUE(server_->Roles().Update(userId, change));
    ASSERT_TRUE(EnterGame());
  }

  // The battle window that opened for a begin reply, replayed until the end
  // request with the id has gone out count times in all.
  void FightUntilReported(int32_t endId, size_t count) {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
    engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
    FramesUntil([&] { return requests_.Bodies(endId).size() >= count; }, kMaxFightTime);
    ASSERT_EQ(requests_.Bodies(endId).size(), count) << "the fight never ended";
  }

  // The result window of the fight just reported, left through its
  // confirm button.
  void LeaveResult(bool won) {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
    Settle();
    Tap(WindowID::FightResultWindow, won ? "Center/FightWin/btnCloseWin" : "Center/FightLoss/btnCloseLoss");
    input_->StepFrames();
  }

  // The main screen, laid out, so its buttons can be tapped where they show.
  void OpenMainScreen() {
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    input_->StepFrames(2);
  }

  // The main screen as a player left alone on it finds it: the top bar in
  // its main mode with the bottom buttons, nothing else open, and the bag
  // button opening the bag.
  void ExpectMainScreenWhole(const std::string& after) {
    SCOPED_TRACE("after " + after);
    UntilNothingWaits();
    input_->StepFrames(2);
    EXPECT_TRUE(IsOpen(WindowID::MainWindow));
    const auto* bar = dynamic_cast<MainTitleWindow*>(Windows().GetWindow(WindowID::MainTitleWindow));
    ASSERT_TRUE(bar && bar->IsActive) << "no top bar";
    EXPECT_EQ(bar->mainTitle, eMainTitle::Main);
    EXPECT_TRUE(Shown(PathIn(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Bag"))) << "no bottom bar";
    Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Bag");
    input_->StepFrames();
    ASSERT_TRUE(IsOpen(WindowID::BagWindow)) << "the bottom bar takes no tap";
    Windows().GetWindow(WindowID::BagWindow)->Close();
    input_->StepFrames();
  }

  // From the main screen back to the login window through the settings;
  // the connection ends, as the player leaves.
  void LogOut() {
    Tap(WindowID::MainWindow, "grid_Btns/btn_Setting");
    ASSERT_TRUE(IsOpen(WindowID::SetWindow));
    Tap(WindowID::SetWindow, "Center/Btns/btnReLogin");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); })) << "no account window";
    NetManager::GetSingleton()->DisConnect();
  }
  // Logs in again with the saved account, up to the server choice with the
  // game server connected.
  void LogInAgain() {
    Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
    ASSERT_TRUE(FramesUntil([] {
      const NetManager* net = NetManager::Instance();
      return Shown(PathIn(WindowID::LoginWindow, "Center/serverElement")) && net &&
             net->Flag() == NetWorkFlag::CONN_SUCCEED;
    })) << "no connection to the game server";
    if (IsOpen(WindowID::AnnouncementWindow)) Windows().CloseWindow(WindowID::AnnouncementWindow);
  }

  // No refusal of the local server and no error popup on the way.
  void ExpectNothingRefused() {
    EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
    const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    EXPECT_FALSE(popup && popup->IsActive && popup->State().popupType == ePopupType::OneBtnText)
        << "an error popup shows";
  }
};

}  // namespace e2e
