#include "LoginRoadFixture.h"
#include "RoleBook.h"
#include "data/records/UserInfoData.h"
#include "screens/AccountInfoWindow.h"
#include "screens/LoadingWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace screens_testing {
namespace {

class OwnAccountRoadTest : public LoginRoadTest {
 protected:
  void SetUp() override { Boot(0, "PC"); }
};

TEST_F(OwnAccountRoadTest, ANewRoleIsNamedAndSeesTheOpeningBeforeTheMainScreen) {
  RunToAccountWindow();
  if (HasFatalFailure()) return;
  RegisterAndVerify("tester01", "secret-pass");
  if (HasFatalFailure()) return;
  // The local server makes this account's role on entry, without a name.
  const int32_t userId = DataManager::Get<UserInfoData>()->userId;
  ChooseServerAndEnter();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CreatingCharacterWindow); }));
  EXPECT_FALSE(IsOpen(WindowID::LoginWindow));
  EXPECT_FALSE(IsOpen(WindowID::AnnouncementWindow));
  EXPECT_EQ(GlobalData::GetServerId(), 1);
  TypeInto(WindowID::CreatingCharacterWindow, "Center/NameInput", "晨光勇者");
  Shot("08_create_role");
  Tap(WindowID::CreatingCharacterWindow, "Center/btnSure");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::OpenWindow); }));
  EXPECT_EQ(DataManager::Get<UserInfoData>()->Name, "晨光勇者");
  EXPECT_EQ(server_->Roles().Find(userId)->name, "晨光勇者");
  Seconds(1.5);
  Shot("09_opening");
  journal_.clear();
  Seconds(2.0);
  EXPECT_FALSE(IsOpen(WindowID::OpenWindow));
  EXPECT_EQ(journal_, (std::vector<std::string>{"MainWindow.OnCreate()", "MainWindow.OnOpen()",
                                                 "MainTitleWindow.OnCreate(1, 2)", "MainTitleWindow.OnOpen(1, 2)"}))
      << "the top bar in its main mode over the main screen";
  EXPECT_TRUE(popups_.empty());
}

TEST_F(OwnAccountRoadTest, AnExistingRoleLogsInWithTheSavedAccountAndGoesStraightToTheMainScreen) {
  RunToAccountWindow();
  if (HasFatalFailure()) return;
  // A name holding the saved list's separator is remembered like any other.
  RegisterAndVerify("veteran_1", "old-secret");
  if (HasFatalFailure()) return;
  // This account has played before: its role has a name.
  GiveTheRoleAName("老练旅人");
  // Switch account once the server list is in (one account request at a
  // time): the saved account and its password fill the login page.
  ASSERT_TRUE(FramesUntil([] { return HasPoint(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
  CloseGameNotice();
  if (HasFatalFailure()) return;
  Tap(WindowID::LoginWindow, "Top/BtnAccount");
  ASSERT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  auto* account = dynamic_cast<AccountInfoWindow*>(Windows().GetWindow(WindowID::AccountInfoWindow));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->AccountInput1->GetText(), "veteran_1");
  EXPECT_EQ(account->PasswordInput1->DisplayedText(), "**********") << "the password is masked";
  Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::AccountInfoWindow); }));
  EXPECT_TRUE(ServerLogged("login of userId"));
  ChooseServerAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow); }));
  Shot("10_main_screen");
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(IsOpen(WindowID::LoginWindow));
  const Window* creation = Windows().GetWindow(WindowID::CreatingCharacterWindow);
  EXPECT_EQ(creation, nullptr) << "a named role skips role creation";
  EXPECT_TRUE(sdk_->Requests().empty()) << "the own road never asks the SDK";
}

// The settings' re-login drops the player and the main screen; the saved
// account logs in again on the same connection and reaches the game once more.
TEST_F(OwnAccountRoadTest, LoggingInAgainFromTheSettingsRunsTheRoadOnceMore) {
  RunToAccountWindow();
  if (HasFatalFailure()) return;
  RegisterAndVerify("again01", "secret-pass");
  if (HasFatalFailure()) return;
  GiveTheRoleAName("再来旅人");
  ChooseServerAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow); }));
  const int32_t userId = DataManager::Get<UserInfoData>()->userId;

  ASSERT_NE(Windows().OpenWindow(WindowID::SetWindow), nullptr);
  Tap(WindowID::SetWindow, "Center/Btns/btnReLogin");
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);

  Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::AccountInfoWindow); }));
  ASSERT_TRUE(FramesUntil([] { return HasPoint(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
  CloseGameNotice();
  if (HasFatalFailure()) return;
  // The agreement is remembered: Enter goes straight in.
  Tap(WindowID::LoginWindow, "Center/btnButton");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow); }));
  EXPECT_EQ(DataManager::Get<UserInfoData>()->userId, userId);
  EXPECT_FALSE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(popups_.empty());
}

class SdkChannelRoadTest : public LoginRoadTest {
 protected:
  void SetUp() override {
    Boot(5, "Android");
    if (HasFatalFailure()) return;
    sdk_->Script("native_sdk_init", {{"AndroidSDKInitCallback", R"({"funcId":1,"ret":0,"data":"{}"})"}});
    sdk_->Script("native_sdk_login", {{"AndroidSDKLoginCallback",
                                       R"({"funcId":2,"ret":"0","data":"{\"token\":\"t-1\",\"openid\":\"o-1\"}"})"}});
  }
};

TEST_F(SdkChannelRoadTest, AgreementPrivacyInitLoadingAndTheSdkLogin) {
  FirstFrame();
  ASSERT_TRUE(IsOpen(WindowID::DefenceIndulgeWindow));
  Seconds(0.5);
  EXPECT_FALSE(IsOpen(WindowID::AgreementWindow));
  Seconds(0.6);
  ASSERT_TRUE(IsOpen(WindowID::AgreementWindow));
  EXPECT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow));
  EXPECT_FALSE(IsOpen(WindowID::LoadingWindow)) << "no version request before the agreement";
  Shot("sdk_01_agreement");
  Tap(WindowID::AgreementWindow, "Center/btnOk");
  ASSERT_TRUE(IsOpen(WindowID::PrivacyWindow));
  Shot("sdk_02_privacy");
  Tap(WindowID::PrivacyWindow, "Center/btnOk");
  EXPECT_EQ(sdk_->RequestNames(), std::vector<std::string>{"native_sdk_init"});
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
  Seconds(0.6);
  EXPECT_FALSE(IsOpen(WindowID::PrivacyWindow));
  ASSERT_TRUE(IsOpen(WindowID::LoadingWindow));
  EXPECT_TRUE(popups_.empty()) << "the init answer was a success";

  // After the data update the SDK logs in under the overlay in its SDK mode.
  ASSERT_TRUE(FramesUntil([this] { return sdk_->RequestNames().size() == 2; }));
  EXPECT_EQ(sdk_->Requests()[1].method, "native_sdk_login");
  EXPECT_EQ(sdk_->Requests()[1].args, std::vector<SdkArg>{int32_t{1}});
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
  EXPECT_FALSE(IsOpen(WindowID::AccountInfoWindow));
  Shot("sdk_03_sdk_login");
  // Its answer goes to the account server as a channel login with a token
  // the channel never issued: the refusal is shown and OK logs in again.
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); }));
  input_->StepFrames();
  EXPECT_TRUE(ServerLogged("no such channel login")) << "the double's own token was never issued";
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow)) << "the overlay never outlives the answer";
  ASSERT_EQ(popups_.size(), 1u);
  popups_.front().ok();
  EXPECT_EQ(sdk_->RequestNames().back(), "native_sdk_login");
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
}

}  // namespace
}  // namespace screens_testing
