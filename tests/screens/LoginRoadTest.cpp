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

// A valid identity number of someone born in 1949.
constexpr const char* kIdentity = "11010519491231002X";

class OwnAccountRoadTest : public LoginRoadTest {
 protected:
  void SetUp() override { Boot(0, "PC"); }

  // From the advisory through the data update to the account window.
  void RunToAccountWindow() {
    FirstFrame();
    ASSERT_TRUE(IsOpen(WindowID::DefenceIndulgeWindow));
    Shot("01_advisory");
    Seconds(0.3);
    ASSERT_TRUE(IsOpen(WindowID::LoadingWindow));
    EXPECT_TRUE(InFront(WindowID::DefenceIndulgeWindow)) << "the advisory stays in front for its 3 s";
    ASSERT_TRUE(FramesUntil([] {
      auto* loading = dynamic_cast<LoadingWindow*>(Windows().GetWindow(WindowID::LoadingWindow));
      return loading && loading->versionStr && !loading->versionStr->GetText().empty();
    }));
    Shot("02_loading");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }));
    EXPECT_TRUE(IsOpen(WindowID::LoginWindow)) << "the login background behind the account step";
    Seconds(3.0);
    EXPECT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow));
  }

  // Registration (which logs in) and the real-name check of an adult.
  void RegisterAndVerify(const std::string& account, const std::string& password) {
    Shot("03_account");
    Tap(WindowID::AccountInfoWindow, "Center/Login/BtnResig");
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/AccountInput3", account);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/PasswordInput2", password);
    TypeInto(WindowID::AccountInfoWindow, "Center/Resig/passwordConfirm", password);
    Shot("04_register");
    Tap(WindowID::AccountInfoWindow, "Center/Resig/BtnSureResig");
    // A new account is not verified yet: the age gate asks for the real name.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RealNameWindow); }));
    EXPECT_EQ(GlobalData::GetAccount(), account);
    EXPECT_EQ(GlobalData::GetPassword(account), password);
    EXPECT_TRUE(popups_.empty());

    TypeInto(WindowID::RealNameWindow, "Center/NameUnput", "张三");
    TypeInto(WindowID::RealNameWindow, "Center/NameCodeInput", kIdentity);
    Shot("05_realname");
    Tap(WindowID::RealNameWindow, "Center/btnCheck");
    ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); }));
    TakePopup(ScreenDialogs::Text(10008)).ok();
    EXPECT_FALSE(IsOpen(WindowID::RealNameWindow));
    EXPECT_FALSE(IsOpen(WindowID::AccountInfoWindow));
  }

  // The server choice: the box, the list, the agreement, Enter.
  void ChooseServerAndEnter() {
    ASSERT_TRUE(IsOpen(WindowID::LoginWindow));
    ASSERT_TRUE(FramesUntil([] { return Windows().GetWindow(WindowID::LoginWindow) &&
                                        input_point(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
    EXPECT_TRUE(IsOpen(WindowID::AnnouncementWindow)) << "the notices of the account server";
    Shot("06_server");
    Tap(WindowID::LoginWindow, "Center/serverElement");
    ASSERT_TRUE(FramesUntil([] { return input_point(PathIn(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)")); }));
    Shot("07_server_list");
    Tap(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)");
    Tap(WindowID::LoginWindow, "Center/btnButton");
    EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(10084)}) << "Enter waits for the agreement";
    Tap(WindowID::LoginWindow, "Center/agreeXieyi");
    EXPECT_EQ(GlobalData::GetAgreeState(), 1);
    Tap(WindowID::LoginWindow, "Center/btnButton");
  }

  // Whether the window's own picture takes the screen's centre.
  static bool InFront(WindowID id) {
    const Window* window = Windows().GetWindow(id);
    const auto hits = engine::ui::EventSystem::Current()->RaycastAll({375, 667});
    if (!window || hits.empty()) return false;
    for (const engine::Transform* node = &hits.front().gameObject->GetTransform(); node; node = node->Parent()) {
      if (node == &window->GetTransform()) return true;
    }
    return false;
  }

  static bool input_point(const std::string& path) {
    return engine::ui::ScriptedInput::ScreenPointOf(path).has_value();
  }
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
                                                 "MainTitleWindow.OnCreate(1)", "MainTitleWindow.OnOpen(1)"}));
  EXPECT_TRUE(popups_.empty());
}

TEST_F(OwnAccountRoadTest, AnExistingRoleLogsInWithTheSavedAccountAndGoesStraightToTheMainScreen) {
  RunToAccountWindow();
  if (HasFatalFailure()) return;
  RegisterAndVerify("veteran1", "old-secret");
  if (HasFatalFailure()) return;
  // This account has played before: its role has a name.
  const int32_t userId = DataManager::Get<UserInfoData>()->userId;
  server_->Roles().Ensure(userId, [userId] {
    sandbox::Role role;
    role.userId = userId;
    role.roleId = sandbox::RoleBook::kRoleIdBase + userId;
    role.name = "老练旅人";
    return role;
  });
  // Switch account once the server list is in (one account request at a
  // time): the saved account and its password fill the login page.
  ASSERT_TRUE(FramesUntil([] { return input_point(PathIn(WindowID::LoginWindow, "Center/serverElement")); }));
  Tap(WindowID::LoginWindow, "Top/BtnAccount");
  ASSERT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  auto* account = dynamic_cast<AccountInfoWindow*>(Windows().GetWindow(WindowID::AccountInfoWindow));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->AccountInput1->GetText(), "veteran1");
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
  // Its answer goes to the account server as a channel login, which the local
  // server does not offer: the refusal is shown and OK logs in again.
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); }));
  input_->StepFrames();
  EXPECT_TRUE(ServerLogged("no channel SDK here"));
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow)) << "the overlay never outlives the answer";
  ASSERT_EQ(popups_.size(), 1u);
  popups_.front().ok();
  EXPECT_EQ(sdk_->RequestNames().back(), "native_sdk_login");
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
}

}  // namespace
}  // namespace screens_testing
