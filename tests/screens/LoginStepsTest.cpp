/*
 * Runs the real login-layer windows, from the loading screen to the opening animation, and checks
 * what they show, what they send and which window follows. A test usually sets up its world first:
 * channel and platform through the fixture's constructor, then records in DataManager and saved
 * values in GlobalData. It then opens a window and drives it by taps, direct calls or
 * NotifierManager events. Windows that lie beyond the step under test are placeholders that write
 * their calls to journal_, so a hand-over can be compared as an ordered list. Tips, popups and
 * journal entries pile up within a test, so tests with several steps clear them in between.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/EventNames.h"
#include "app/StringUtil.h"
#include "app/TimeManager.h"
#include <optional>
#include <set>
#include "battle/core/FightManager.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/AccountInfoWindow.h"
#include "screens/CreatingCharacterWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/LoginWindow.h"
#include "screens/RealNameWindow.h"
#include "screens/ServerElement.h"
#include "ui/widgets/KVSDropdown.h"

namespace screens_testing {
namespace {

std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }

// Puts a server record into the shared DataManager store, where the windows look for it; the
// fixture's destructor releases that store, so no server carries over to the next test. The name
// follows from the id, for example "S5" for id 5.
void AddServer(int32_t id = 1, int32_t combineId = 1, int32_t status = 3) {
  auto server = std::make_shared<ServerInfoData>();
  server->id = id;
  server->combineId = combineId;
  server->status = status;
  server->name = "S" + std::to_string(id);
  DataManager::AddOrUpdateSvrData(server);
}

class ScreensBindingsTest : public ScreenTest {};

// The check of the UI framework's test over this layer's windows only (the
// registry also holds the framework's own).
TEST_F(ScreensBindingsTest, EveryLoginWindowFindsItsObjects) {
  // Each window is closed before the next one opens. The null check is an ASSERT because the
  // following lines dereference the window, so a window that does not open ends the test there.
  for (WindowID id : {WindowID::DefenceIndulgeWindow, WindowID::AgreementWindow, WindowID::PrivacyWindow,
                      WindowID::LoadingWindow, WindowID::ConnectServerWindow, WindowID::TencentLoginWindow,
                      WindowID::AccountInfoWindow, WindowID::RealNameWindow, WindowID::LoginWindow,
                      WindowID::CreatingCharacterWindow, WindowID::OpenWindow, WindowID::WelfareWindow}) {
    const std::string name(WindowIDName(id));
    SCOPED_TRACE(name);
    Window* window = Manager().OpenWindow(id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TypeName(), name);
    EXPECT_EQ(ui_testing::DescribeBindings(window->Binder().Missing()), "");
    Manager().CloseWindow(id);
  }
  // Server rows are not windows and have no id to open them by. ShowServerList builds them from
  // the stored records, so one server has to exist before there is a row whose bindings can be
  // checked.
  Manager().OpenWindow(WindowID::LoginWindow);
  auto& login = *dynamic_cast<LoginWindow*>(Manager().GetWindow(WindowID::LoginWindow));
  AddServer();
  login.ShowServerList();
  ASSERT_EQ(login.listServer.size(), 1u);
  EXPECT_EQ(ui_testing::DescribeBindings(login.listServer[0]->Binder().Missing()), "");
}

// Replaces the windows that loading hands over to with placeholders, so that reaching them leaves
// only journal entries and starts nothing of their own. The constructor takes channel and platform
// so that a derived fixture can rerun the same steps as another build.
class LoadingTest : public ScreenTest {
 protected:
  explicit LoadingTest(int32_t channel = 0, std::string platform = "PC") : ScreenTest(channel, std::move(platform)) {
    for (WindowID id : {WindowID::LoginWindow, WindowID::AccountInfoWindow, WindowID::TencentLoginWindow}) {
      Placeholder(id);
    }
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
  }
  LoadingWindow& Loading() { return Open<LoadingWindow>(WindowID::LoadingWindow); }
};

TEST_F(LoadingTest, OpeningWithoutTheVersionArgumentSendsNothingAndClearsTheTexts) {
  LoadingWindow& loading = Loading();
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  EXPECT_EQ(loading.loadSlider->Value(), 0);
  for (const auto& text : {loading.Tip, loading.UpPreloadRate, loading.UpInfo, loading.versionStr}) {
    EXPECT_EQ(TextOf(text), "");
  }
  // Having an argument is not enough: 98 sends nothing either, while kSendVersion does queue a
  // request in the retry test below.
  Manager().OpenWindow(WindowID::LoadingWindow, {98});
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
}

TEST_F(LoadingTest, UpdateProgressTexts) {
  LoadingWindow& loading = Loading();
  // The percentage is cut off, not rounded: 0.456 shows as 45%, and 0.999 further down as 99%, so
  // 100% appears only once the work is complete.
  loading.OnUpdateDataProgress(std::string("1.2M/3.0M"), 0.456f);
  EXPECT_EQ(TextOf(loading.UpInfo), "正在更新：1.2M/3.0M");
  EXPECT_EQ(TextOf(loading.UpPreloadRate), "45%");
  EXPECT_FLOAT_EQ(loading.loadSlider->Value(), 0.456f);
  loading.OnUpdateDataProgress(std::string("3.0M/3.0M"), 1);
  EXPECT_EQ(TextOf(loading.UpInfo), "更新完成");
  EXPECT_EQ(TextOf(loading.UpPreloadRate), "100%");
  // After the finished state, an update with no size text and a smaller value must not move
  // anything back: the text stays and the slider remains at 1.
  loading.OnUpdateDataProgress(std::string(), 0.3f);
  EXPECT_EQ(TextOf(loading.UpInfo), "更新完成");
  EXPECT_EQ(loading.loadSlider->Value(), 1);
  loading.OnPreloadProgress(std::string("stage"), 0.999f);
  EXPECT_EQ(TextOf(loading.UpPreloadRate), "99%");
}

TEST_F(LoadingTest, TheFailedVersionRequestOffersARetry) {
  // No account server listens on the configured address in this test.
  ClientConfig config = ClientConfig::Active();
  config.accountServer = {"http", "127.0.0.1", 1};
  // The address must be in place before the window opens, because opening with kSendVersion queues
  // the request at once.
  ClientConfig::Install(config);
  Manager().OpenWindow(WindowID::LoadingWindow, {LoadingWindow::kSendVersion});
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr);
  // Frames and the HTTP queue are both stepped by hand here. The limit of 4000 rounds turns a
  // popup that never comes into a failed assertion below instead of an endless loop.
  for (int i = 0; i < 4000 && popups_.empty(); ++i) {
    StepFrames();
    AccountHttp::Step();
  }
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, LoadingWindow::kVersionFailedText);
  // The failed request has to be gone before Confirm; otherwise the check after it could be met by
  // the old request and would prove no retry.
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  popups_[0].Confirm();
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr) << "asked again";
}

TEST_F(LoadingTest, ThePreloadEndReadsTheBattleConstantsAndOpensTheOwnAccountStep) {
  // The first four lines are headers and the value is the third column: row 37 gives autoCountMax
  // 150 and row 38 gives autoVipLv 3. The table is filled first because OnPreloadFinish reads it.
  Table("constant", {"Id,Name,content,desc", "int,string,string,string", "h,h,h,h", "#", "37,a,150,", "38,b,3,"});
  Loading().OnPreloadFinish();
  EXPECT_EQ(FightManager::GetSingleton()->autoCountMax(), 150);
  EXPECT_EQ(FightManager::GetSingleton()->autoVipLv(), 3);
  EXPECT_FALSE(IsOpen(WindowID::LoadingWindow));
  // The full journal is compared, so the order counts too: the login window opens first and the
  // account window after it, with no other placeholder in between.
  EXPECT_EQ(journal_, (std::vector<std::string>{"LoginWindow.OnCreate()", "LoginWindow.OnOpen()",
                                                 "AccountInfoWindow.OnCreate()", "AccountInfoWindow.OnOpen()"}));
}

TEST_F(LoadingTest, MissingConstantsGiveTheDefaults) {
  Loading().OnPreloadFinish();
  EXPECT_EQ(FightManager::GetSingleton()->autoCountMax(), 200);
  EXPECT_EQ(FightManager::GetSingleton()->autoVipLv(), 1);
  // OnPreloadFinish has closed the window, so this call opens it again; the flag must still be set
  // on that further opening.
  EXPECT_TRUE(Loading().hadLoadCsv);
}

// One row of the channel table: the window that must be open after the preload, and whether the
// SDK must have received a request by then.
struct AccountStep {
  int32_t channel;
  WindowID opened;
  bool sdkLogin;
};
class AccountStepTest : public LoadingTest, public ::testing::WithParamInterface<AccountStep> {
 protected:
  // GetParam() can be used this early because gtest sets the parameter before it constructs the
  // fixture.
  AccountStepTest() : LoadingTest(GetParam().channel, "Android") {}
};

TEST_P(AccountStepTest, TheAccountStepFollowsTheChannel) {
  Loading().OnPreloadFinish();
  EXPECT_TRUE(IsOpen(GetParam().opened));
  // The exact count matters: channel 5 asks the SDK once, while channels 2 and 3 show a login
  // window and leave the SDK alone.
  EXPECT_EQ(sdk_->RequestNames().size(), GetParam().sdkLogin ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Channels, AccountStepTest,
                         ::testing::Values(AccountStep{2, WindowID::AccountInfoWindow, false},
                                           AccountStep{3, WindowID::TencentLoginWindow, false},
                                           AccountStep{5, WindowID::ConnectServerWindow, true}));

// UseStores comes first because saved accounts and passwords go through GlobalData's stores. They
// live in a temporary folder named after the process and the test, so runs do not see each other's
// accounts.
class AccountWindowTest : public ScreenTest {
 protected:
  AccountWindowTest() {
    UseStores();
    Placeholder(WindowID::RealNameWindow, eWindowLayer::Dialog);
    Placeholder(WindowID::LoginWindow);
  }
  AccountInfoWindow& Account() { return Open<AccountInfoWindow>(WindowID::AccountInfoWindow); }
  static constexpr const char* kPath = "UIRoot/UIWin/Normal/p_AccountInfoWindow/Center/";
};

TEST_F(AccountWindowTest, RegistrationChecksTheInputsInOrderAndSendsNothingOnARefusal) {
  AccountInfoWindow& account = Account();
  Tap(std::string(kPath) + "Login/BtnResig");
  struct Case {
    std::string account, password, confirm;
    std::optional<int> tip;
  };
  // Each row reaches one check. An empty account or password is refused without a tip. Five
  // characters are too short where six pass, for the account (10046) and for the password (10047).
  // An empty confirmation gives 10049 and a differing one 10048. The last account is 15 bytes in
  // UTF-8 but five characters, and is still refused with 10046, so its byte length does not let it
  // through.
  const std::vector<Case> cases{{"", "secret1", "secret1", std::nullopt},
                                {"abcdef", "", "", std::nullopt},
                                {"abcde", "secret1", "secret1", 10046},
                                {"abcdef", "12345", "12345", 10047},
                                {"abcdef", "123456", "", 10049},
                                {"abcdef", "123456", "123457", 10048},
                                {"五个汉字字", "123456", "123456", 10046}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + "/" + c.password + "/" + c.confirm);
    tips_.clear();
    account.AccountInput3->SetText(c.account);
    account.PasswordInput2->SetText(c.password);
    account.passwordConfirm->SetText(c.confirm);
    Tap(std::string(kPath) + "Resig/BtnSureResig");
    EXPECT_EQ(tips_.size(), c.tip ? 1u : 0u);
    // The size check above is an EXPECT and does not stop the test, so the list is tested again
    // before its first element is read.
    if (c.tip && !tips_.empty()) {
      EXPECT_EQ(tips_[0], ScreenDialogs::Text(*c.tip));
    }
    EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  }
}

TEST_F(AccountWindowTest, LoginTapsTellWhatIsMissing) {
  AccountInfoWindow& account = Account();
  Tap(std::string(kPath) + "Login/BtnLogin1");
  // The account is typed into its field, which the drop-down beside it leaves reachable.
  Tap(std::string(kPath) + "Login/AccountInput1");
  input_->Type("tester");
  EXPECT_EQ(account.AccountInput1->GetText(), "tester");
  Tap(std::string(kPath) + "Login/BtnLogin1");
  // The tips of both taps are compared together. With both fields empty only the account is
  // reported (10044); once it is filled, the password is (10045).
  EXPECT_EQ(tips_, (std::vector<std::string>{ScreenDialogs::Text(10044), ScreenDialogs::Text(10045)}));
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
}

TEST_F(AccountWindowTest, SavedAccountsFillTheDropDownAndDeletingOneDeletesItsPassword) {
  // Saved before the window opens, which is when the drop-down is filled. The last account saved
  // is the one selected: three entries give value 2, account "c" and its own password.
  for (const char* name : {"a", "b", "c"}) {
    GlobalData::SetAccount(name);
    GlobalData::SetPassword(name, std::string("pw-") + name);
  }
  AccountInfoWindow& account = Account();
  ASSERT_NE(account.dropdown1.Get(), nullptr);
  ASSERT_EQ(account.dropdown1->Options().size(), 3u);
  EXPECT_EQ(account.dropdown1->Options()[0].text, "a");
  EXPECT_EQ(account.dropdown1->Value(), 2);
  EXPECT_EQ(account.AccountInput1->GetText(), "c");
  EXPECT_EQ(account.PasswordInput1->GetText(), "pw-c");
  Tap(std::string(kPath) + "Login/dropdown1/Click");
  ASSERT_NE(account.dropdown1->List(), nullptr) << "the arrow opens the saved accounts";
  {
    // The list hangs under the field's end, flush with its arrow, not past it.
    const auto box = [](const engine::GameObject& part) {
      return engine::ui::RectUtility::ScreenRect(*part.GetRectTransform());
    };
    const engine::Rect list = box(*account.dropdown1->List());
    EXPECT_FLOAT_EQ(list.xMax(), box(account.dropdown1->GetGameObject()).xMax());
    EXPECT_GT(list.x, box(account.AccountInput1->GetGameObject()).x);
  }
  // Choosing an entry has to replace both fields; a password left over from the previous account
  // would be sent with the wrong name.
  account.dropdown1->SetValue(0);
  EXPECT_EQ(account.AccountInput1->GetText(), "a");
  EXPECT_EQ(account.PasswordInput1->GetText(), "pw-a");

  // The argument is an index into the list as it stands now. Deleting 1 from a, b, c removes b;
  // deleting 1 again then removes c, and 0 removes a.
  account.dropdown1->BtnDelCall(1);
  EXPECT_EQ(GlobalData::GetAccountArr(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(GlobalData::GetPassword("b"), "") << "no password outlives its account";
  account.dropdown1->BtnDelCall(1);
  account.dropdown1->BtnDelCall(0);
  // An absent list and an empty one both count as no saved accounts, so either result passes.
  EXPECT_FALSE(GlobalData::GetAccountArr().has_value() && !GlobalData::GetAccountArr()->empty());
}

TEST_F(AccountWindowTest, WithoutSavedAccountsTheDropDownCannotOpen) {
  AccountInfoWindow& account = Account();
  EXPECT_EQ(account.AccountInput1->GetText(), "");
  EXPECT_FALSE(account.dropdown1->GetTransform().Find("Click")->GetGameObject().ActiveSelf());
  // A tap where the opening area was opens no empty list.
  Tap(std::string(kPath) + "Login/dropdown1");
  EXPECT_EQ(account.dropdown1->List(), nullptr);

  // The drop-down's box joins the account field: the two read as one field
  // as wide as the password field below, whether the arrow shows or not.
  const auto box = [](const engine::Component* part) {
    return engine::ui::RectUtility::ScreenRect(*part->GetGameObject().GetRectTransform());
  };
  const engine::Rect field = box(account.AccountInput1.Get());
  const engine::Rect arrow = box(account.dropdown1.Get());
  const engine::Rect password = box(account.PasswordInput1.Get());
  EXPECT_FLOAT_EQ(field.x, password.x);
  EXPECT_FLOAT_EQ(field.xMax(), arrow.x) << "no gap between the field and the drop-down";
  EXPECT_FLOAT_EQ(arrow.xMax(), password.xMax());
  const auto* fill = account.dropdown1->GetGameObject().GetComponent<engine::ui::Image>();
  const auto* fieldFill = account.AccountInput1->GetGameObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetColor(), fieldFill->GetColor()) << "the drop-down's box is drawn as the field";
}

// Leaving this window leads to the account window, so that and the login window are placeholders.
// The user record is stored before the window is first opened.
class RealNameTest : public ScreenTest {
 protected:
  RealNameTest() {
    Placeholder(WindowID::AccountInfoWindow);
    Placeholder(WindowID::LoginWindow);
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    DataManager::AddOrUpdateSvrData(user);
  }
  RealNameWindow& RealName() { return Open<RealNameWindow>(WindowID::RealNameWindow); }
  // Opens the window first, so it works whether the window is open, closed or left over from an
  // earlier submission, and then overwrites both fields.
  void Submit(const std::string& name, const std::string& id) {
    RealNameWindow& window = RealName();
    window.NameUnput->SetText(name);
    window.NameCodeInput->SetText(id);
    Tap("UIRoot/UIWin/Dialog/p_RealNameWindow/Center/btnCheck");
  }
};

TEST_F(RealNameTest, ChecksInOrderWithoutSending) {
  struct Case {
    std::string name, id;
    int tip;
  };
  // Tip 10107 stands for a bad number and 10108 for a bad name. The number has to be 18 characters
  // long: empty, 14 and 19 are refused. A name of seven characters is refused, as is one that
  // mixes in a Latin letter.
  const std::vector<Case> cases{{"张三", "", 10107},           {"", "110105194912310021", 10108},
                                {"张三", "11010519491231", 10107}, {"张三", "1101051949123100211", 10107},
                                {"张三李四王五六", "110105194912310021", 10108},
                                {"张a", "110105194912310021", 10108}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.id);
    tips_.clear();
    Submit(c.name, c.id);
    EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(c.tip)});
    EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  }
}

TEST_F(RealNameTest, SubmissionsAreThrottledAcrossClosingAndReopening) {
  Submit("张三", "110105194912310021");
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr);
  EXPECT_TRUE(tips_.empty());
  // Drops the first submission's request, so that the null check further down can only speak about
  // the second one.
  AccountHttp::Reset();
  Manager().CloseWindow(WindowID::RealNameWindow);
  TimeManager::GetSingleton()->SetServerNowTime(1700000000);
  // Sets the last submission relative to a known server time instead of waiting. Five seconds
  // later is refused with 10106 and ten seconds later goes out, so the limit lies above five and
  // at most at ten. Submit opens the window again, so lastTime has to survive an opening.
  RealName().lastTime = TimeManager::GetSingleton()->GetServerNowTime().AddSeconds(-5);
  Submit("张三", "110105194912310021");
  EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(10106)});
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  RealName().lastTime = TimeManager::GetSingleton()->GetServerNowTime().AddSeconds(-10);
  Submit("张三", "110105194912310021");
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr);
}

TEST_F(RealNameTest, LeavingAsksFirstAndReturnsToTheAccountWindow) {
  RealName();
  Tap("UIRoot/UIWin/Dialog/p_RealNameWindow/Center/btnClose");
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, ScreenDialogs::Text(10129));
  // The close button alone must not close anything; only confirming the popup does, and that also
  // brings back the account window.
  EXPECT_TRUE(IsOpen(WindowID::RealNameWindow));
  popups_[0].Confirm();
  EXPECT_FALSE(IsOpen(WindowID::RealNameWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
}

// The stored user has a userName but no Name, which is the state of an account without a role.
// Tests change user_ after it has been stored and expect the windows to see the new value, so keep
// the pointer to the stored record.
class LoginWindowTest : public ScreenTest {
 protected:
  explicit LoginWindowTest(int32_t channel = 0) : ScreenTest(channel, "PC") {
    UseStores();
    for (WindowID id : {WindowID::CreatingCharacterWindow, WindowID::MainWindow, WindowID::MainTitleWindow,
                        WindowID::AnnouncementWindow, WindowID::AccountInfoWindow}) {
      Placeholder(id);
    }
    user_ = std::make_shared<UserInfoData>();
    user_->userId = 9;
    user_->userName = "tester";
    DataManager::AddOrUpdateSvrData(user_);
  }
  LoginWindow& Login(const WindowArgs& args = {}) { return Open<LoginWindow>(WindowID::LoginWindow, args); }
  std::shared_ptr<UserInfoData> user_;
};

TEST_F(LoginWindowTest, TheBoxShowsTheLastEnteredServerOrTheFirst) {
  AddServer(3, 3);
  AddServer(5, 5);
  AddServer(7, 7);
  LoginWindow& login = Login();
  // Saved server 5 is in the list and is shown. Saved server 9 is not, so the box falls back to
  // the first entry, 3. GetServerList is called after each change because it is what updates the
  // box.
  GlobalData::SetServerId(5);
  login.GetServerList();
  EXPECT_EQ(login.serverElement->curServerSvrData->id, 5);
  GlobalData::SetServerId(9);
  login.GetServerList();
  EXPECT_EQ(login.serverElement->curServerSvrData->id, 3);
}

TEST_F(LoginWindowTest, OpeningWithoutArgumentsSendsNothingAndHidesTheBox) {
  LoginWindow& login = Login();
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  EXPECT_FALSE(login.serverElement->GetGameObject().ActiveSelf());
  EXPECT_FALSE(login.btnDel->GetGameObject().ActiveSelf());
  EXPECT_EQ(TextOf(login.AcountV), "tester");
  EXPECT_TRUE(login.BtnRealName->GetGameObject().ActiveSelf()) << "age 0";
}

TEST_F(LoginWindowTest, ServerViews) {
  // Numbers above 100 start again, so 105 shows as 5, but 100 itself stays 100 and does not become
  // 0.
  EXPECT_EQ(ServerElement::ShownNumber(105), 5);
  EXPECT_EQ(ServerElement::ShownNumber(100), 100);
  EXPECT_EQ(ServerElement::StatusText(2), "维护");
  EXPECT_EQ(ServerElement::StatusText(3), "新服");
  EXPECT_EQ(ServerElement::StatusText(4), "爆满");
  AddServer(12, 12);
  auto role = std::make_shared<ServerRoleData>();
  // The role belongs to the server whose id equals serverUID, here 12. The box and the list row
  // show the same role differently: the box gives its level, 40, and the row its deifyLevel, 12.
  // Only the row marks the current server.
  role->serverUID = 12;
  role->name = "老兵";
  role->level = 40;
  role->deifyLevel = 12;
  DataManager::AddOrUpdateSvrData(role);
  GlobalData::SetServerId(12);
  LoginWindow& login = Login();
  login.GetServerList();
  EXPECT_EQ(TextOf(login.serverElement->RoleLv), "等级40");
  EXPECT_FALSE(login.serverElement->CurServer->ActiveSelf());
  login.ShowServerList();
  ASSERT_EQ(login.listServer.size(), 1u);
  EXPECT_EQ(TextOf(login.listServer[0]->RoleLv), "封神12");
  EXPECT_EQ(TextOf(login.listServer[0]->RoleName), "老兵");
  EXPECT_TRUE(login.listServer[0]->CurServer->ActiveSelf());
}

TEST_F(LoginWindowTest, EnterNeedsTheAgreementAndUsesServerOneWithoutABox) {
  LoginWindow& login = Login();
  Tap("UIRoot/UIWin/Normal/p_LoginWindow/Center/btnButton");
  EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(10084)});
  // A refused entry must not save a server choice, so the id is still 0. After agreeing, the same
  // tap saves 1, because no server was added and there is no selected one to take it from.
  EXPECT_EQ(GlobalData::GetServerId(), 0);
  login.SetAgree(true);
  EXPECT_EQ(GlobalData::GetAgreeState(), 1);
  Tap("UIRoot/UIWin/Normal/p_LoginWindow/Center/btnButton");
  EXPECT_EQ(GlobalData::GetServerId(), 1);
}

TEST_F(LoginWindowTest, SwitchesOnceAfterBothEventsToRoleCreationOrTheMainScreen) {
  Login();
  journal_.clear();
  // One event alone must change nothing, even after two frames. Only when the second arrives does
  // the window switch, here to role creation because the user has no Name yet.
  NotifierManager::Notify(GameServerEvents::EnterGameSuccess);
  StepFrames(2);
  EXPECT_TRUE(journal_.empty());
  NotifierManager::Notify(UserInfoEvents::GetUserInfoSuccess);
  StepFrames(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"CreatingCharacterWindow.OnCreate()",
                                                 "CreatingCharacterWindow.OnOpen()"}));
  EXPECT_FALSE(IsOpen(WindowID::LoginWindow));

  // With a Name the same two events lead to the main screen. The login window closed itself in the
  // first half, so it is opened again and waits for both events afresh. The journal holds one
  // opening of each window, which shows that the switch ran once.
  user_->Name = "老兵";
  Login();
  journal_.clear();
  NotifierManager::Notify(GameServerEvents::EnterGameSuccess);
  NotifierManager::Notify(UserInfoEvents::GetUserInfoSuccess);
  StepFrames(3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"MainTitleWindow.OnCreate(1, 2)", "MainTitleWindow.OnOpen(1, 2)",
                                                 "MainWindow.OnCreate()", "MainWindow.OnOpen()"}));
  EXPECT_TRUE(sdk_->Requests().empty()) << "no role report off the vivo channel";
}

// The entry's reply is a round trip away: the main screen's templates are
// read while it travels, once, and the main screen opens from them.
TEST_F(LoginWindowTest, TheEntryReadsTheMainScreenWhileTheReplyTravels) {
  user_->Name = "老兵";
  LoginWindow& login = Login();
  // Without the agreement the tap would be refused with a tip and no entry would start.
  login.SetAgree(true);
  const std::string title = "UI/Window/p_MainTitleWindow";
  const std::string main = "UI/Window/p_MainWindow";
  // The count is zero before the tap, so the single reads seen one frame later come from the entry
  // and not from opening the login window.
  EXPECT_EQ(overlay_->Reads(main), 0);
  Tap("UIRoot/UIWin/Normal/p_LoginWindow/Center/btnButton");
  StepFrames(1);
  EXPECT_EQ(overlay_->Reads(title), 1);
  EXPECT_EQ(overlay_->Reads(main), 1);
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));

  NotifierManager::Notify(GameServerEvents::EnterGameSuccess);
  NotifierManager::Notify(UserInfoEvents::GetUserInfoSuccess);
  StepFrames(3);
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  EXPECT_EQ(overlay_->Reads(title), 1);
  EXPECT_EQ(overlay_->Reads(main), 1) << "the opening found the template read";
}

class RoleCreationTest : public ScreenTest {
 protected:
  RoleCreationTest() {
    Placeholder(WindowID::OpenWindow);
    Placeholder(WindowID::LoginWindow);
    Placeholder(WindowID::AccountInfoWindow);
  }
  CreatingCharacterWindow& Creation(const WindowArgs& args = {}) {
    return Open<CreatingCharacterWindow>(WindowID::CreatingCharacterWindow, args);
  }
};

TEST_F(RoleCreationTest, BannedWordsAreTakenOutOneTipEach) {
  // The words are removed one after the other: "xabycdz" loses "ab" and becomes "xycdz", then
  // loses "cd" and becomes "xyz", with one tip each. Row 2 has no word and must add no tip.
  Table("ShieldCsvData1", {"Id,Content", "int,string", "row,word", "#", "1,ab", "2,", "3,cd"});
  CreatingCharacterWindow& creation = Creation();
  creation.NameInput->SetText("xabycdz");
  EXPECT_EQ(creation.NameInput->GetText(), "xyz");
  EXPECT_EQ(tips_, (std::vector<std::string>{CreatingCharacterWindow::kBannedWordTip,
                                              CreatingCharacterWindow::kBannedWordTip}));
  EXPECT_EQ(TextOf(creation.Title), "创建角色");
  // Opening with argument 2 turns the window into the rename form. The reference taken earlier
  // still reads the right title, so the same window object is reused.
  Creation({2});
  EXPECT_EQ(TextOf(creation.Title), "修改昵称");
}

TEST_F(RoleCreationTest, RandomNamesCombineTheFilledHalves) {
  EXPECT_EQ(CreatingCharacterWindow::RandomName(), "");
  // Rows 4 and 5 have no first half, so three first and five second halves remain, which gives 3 *
  // 5 = 15 names. An empty half must not be drawn.
  Table("randomname", {"Id,firstName,secondName", "int,string,string", "h,h,h", "#", "1,甲,一", "2,乙,二", "3,丙,三",
                       "4,,四", "5,,五"});
  std::set<std::string> seen;
  // Random draws can miss a name, hence 400 of them: if the draws are even, the chance that one of
  // the 15 is missing is about 15 * (14/15)^400, far below one in a billion.
  for (int i = 0; i < 400; ++i) seen.insert(CreatingCharacterWindow::RandomName());
  for (const std::string& name : seen) {
    // A character of these tables takes three bytes in UTF-8, so byte 3 is where the first half
    // ends and the second begins.
    EXPECT_NE(std::string("甲乙丙").find(name.substr(0, 3)), std::string::npos) << name;
    EXPECT_NE(std::string("一二三四五").find(name.substr(3)), std::string::npos) << name;
  }
  // Also catches a name without its second half: find() accepts an empty string, so the loop would
  // let it pass, but it would raise the count above 15.
  EXPECT_EQ(seen.size(), 15u);
}

TEST_F(RoleCreationTest, AnEmptyNameIsRefusedAndALateConfirmationStillOpensTheAnimation) {
  Creation();
  Tap("UIRoot/UIWin/Normal/p_CreatingCharacterWindow/Center/btnSure");
  EXPECT_EQ(tips_, std::vector<std::string>{ScreenDialogs::Text(10066)});
  Tap("UIRoot/UIWin/Normal/p_CreatingCharacterWindow/Center/btnClose");
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  // The confirmation arrives after the close button has led back to the login windows, so the
  // reaction to it must not depend on the creation window still being in use.
  NotifierManager::Notify(UserInfoEvents::UserNameSuccess);
  EXPECT_TRUE(IsOpen(WindowID::OpenWindow));
}

class OpeningTest : public ScreenTest {
 protected:
  explicit OpeningTest(int32_t channel = 3) : ScreenTest(channel, "Android") {
    Placeholder(WindowID::MainWindow);
    Placeholder(WindowID::MainTitleWindow);
  }
};

TEST_F(OpeningTest, PlaysOnceThenLeadsToTheMainScreen) {
  Manager().OpenWindow(WindowID::OpenWindow);
  // The animation's length is bracketed rather than matched: still open after 2.9 seconds, gone
  // after 3.2. Changing its length means moving both steps.
  Seconds(2.9);
  EXPECT_TRUE(IsOpen(WindowID::OpenWindow));
  Seconds(0.3);
  EXPECT_FALSE(IsOpen(WindowID::OpenWindow));
  // The top bar in its main mode, over the main screen.
  EXPECT_EQ(journal_, (std::vector<std::string>{"MainWindow.OnCreate()", "MainWindow.OnOpen()",
                                                 "MainTitleWindow.OnCreate(1, 2)", "MainTitleWindow.OnOpen(1, 2)"}));
  EXPECT_TRUE(sdk_->Requests().empty()) << "channel 3 reports no role";
}

class VivoOpeningTest : public OpeningTest {
 protected:
  VivoOpeningTest() : OpeningTest(8) {}
};

TEST_F(VivoOpeningTest, ReportsTheRoleOncePerOpening) {
  // The user's serverUID matches the id of the server record below. Both are stored before the
  // window opens, so the role report can find them.
  auto user = std::make_shared<UserInfoData>();
  user->serverUID = 1;
  DataManager::AddOrUpdateSvrData(user);
  auto server = std::make_shared<ServerInfoData>();
  server->id = 1;
  DataManager::AddOrUpdateSvrData(server);
  Manager().OpenWindow(WindowID::OpenWindow);
  // Lets the first animation run out, so the next call is a real second opening. That one gets no
  // time to play, yet two reports are expected, so the report is sent on opening and not at the
  // end.
  Seconds(3.2);
  Manager().OpenWindow(WindowID::OpenWindow);
  EXPECT_EQ(sdk_->RequestNames(), (std::vector<std::string>{"native_sdk_reprotrole", "native_sdk_reprotrole"}));
}

}  // namespace
}  // namespace screens_testing
