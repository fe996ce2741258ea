// The account server failing the requests after the version: a new
// account's registration and real-name check, the login of a saved account,
// the notices and the server list of the login window, over loopback. Each row is a request and a fault of its reply (every retry
// gets the same); the player must see the unreachable-server popup with the
// request slot free again, the saved accounts and passwords as they were,
// and for the login window's requests the popup's button asks again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ClosingHttpServer.h"
#include "data/GlobalData.h"
#include "engine/ui/InputField.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountTestServer.h"
#include "screens/AccountInfoWindow.h"
#include "screens/LoginWindow.h"
#include "screens/RealNameWindow.h"
#include "screens/ScreenFixture.h"

namespace fault {
namespace {

constexpr const char* kRegister = "/account/register";
constexpr const char* kRealName = "/account/idAuth";
constexpr const char* kLogin = "/account/login";
constexpr const char* kNotice = "/account/notice";
constexpr const char* kServers = "/account/server";
constexpr const char* kSavedAccount = "alice";
constexpr const char* kSavedPassword = "pw-alice-4417";
constexpr const char* kNewPassword = "pw-newcomer-2210";
// The first try and every retry of the account requests.
constexpr int kAttempts = 4;

struct AccountRoadFault {
  const char* name;
  const char* path;
  accounttest::ServerReply reply;
  // The reply cut off in the middle instead.
  bool closeMidReply = false;
};

void PrintTo(const AccountRoadFault& fault, std::ostream* out) { *out << fault.name; }

const AccountRoadFault kAccountRoadFaults[] = {
    {"RegisterHttp500", kRegister, {500, R"({"ret":0,"user":{"userId":7}})", false}},
    {"RegisterStall", kRegister, {200, R"({"ret":0})", true}},
    {"RegisterCloseMidReply", kRegister, {}, true},
    {"RegisterGarbageJson", kRegister, {200, R"({"ret":0,"user":{"userId":7,"token":)", false}},
    {"RealNameHttp500", kRealName, {500, R"({"ret":0,"user":{"userId":9,"age":30}})", false}},
    {"RealNameStall", kRealName, {200, R"({"ret":0})", true}},
    {"RealNameCloseMidReply", kRealName, {}, true},
    {"RealNameGarbageJson", kRealName, {200, R"({"ret":0,"user":{"age":)", false}},
    {"LoginHttp500", kLogin, {500, R"({"ret":0})", false}},
    {"LoginStall", kLogin, {200, R"({"ret":0})", true}},
    {"LoginCloseMidReply", kLogin, {}, true},
    {"LoginGarbageJson", kLogin, {200, R"({"ret":0,"user":{"userId":)", false}},
    {"LoginResultOfTheWrongType", kLogin, {200, R"({"ret":[0],"user":{"userId":7}})", false}},
    {"NoticeHttp500", kNotice, {500, R"({"ret":0})", false}},
    {"NoticeStall", kNotice, {200, R"({"ret":0})", true}},
    {"NoticeCloseMidReply", kNotice, {}, true},
    {"NoticeGarbageJson", kNotice, {200, R"({"ret":0,"notices":[)", false}},
    {"NoticesOfTheWrongType", kNotice, {200, R"({"ret":0,"notices":{"id":1}})", false}},
    {"ServerListHttp500", kServers, {500, R"({"ret":0})", false}},
    {"ServerListStall", kServers, {200, R"({"ret":0})", true}},
    {"ServerListGarbageJson", kServers, {200, R"({"ret":0,"servers":[{"id":)", false}},
    {"ServersOfTheWrongType", kServers, {200, R"({"ret":0,"humans":[],"servers":"s1"})", false}},
};

class AccountRoadFaultTest : public screens_testing::ScreenTest,
                             public ::testing::WithParamInterface<AccountRoadFault> {
 protected:
  AccountRoadFaultTest() {
    UseStores();
    for (WindowID id : {WindowID::CreatingCharacterWindow, WindowID::MainWindow, WindowID::MainTitleWindow,
                        WindowID::AnnouncementWindow, WindowID::TencentLoginWindow}) {
      Placeholder(id);
    }
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
    GlobalData::SetAccount(kSavedAccount);
    GlobalData::SetPassword(kSavedAccount, kSavedPassword);
  }

  void UseServer(int port) {
    ClientConfig config = ClientConfig::Active();
    config.accountServer = {"http", "127.0.0.1", port};
    ClientConfig::Install(config);
  }

  // Frames of game time, a real millisecond apart, so loopback replies and
  // the reply's worker job come in.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      StepFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The request of the row, as the player starts it.
  void Start(const std::string& path) {
    if (path == kRegister) {
      AccountInfoWindow& account = Open<AccountInfoWindow>(WindowID::AccountInfoWindow);
      Tap("UIRoot/UIWin/Normal/p_AccountInfoWindow/Center/Login/BtnResig");
      account.AccountInput3->SetText("newcomer");
      account.PasswordInput2->SetText(kNewPassword);
      account.passwordConfirm->SetText(kNewPassword);
      Tap("UIRoot/UIWin/Normal/p_AccountInfoWindow/Center/Resig/BtnSureResig");
      return;
    }
    if (path == kLogin) {
      AccountInfoWindow& account = Open<AccountInfoWindow>(WindowID::AccountInfoWindow);
      ASSERT_EQ(account.AccountInput1->GetText(), kSavedAccount);
      Tap("UIRoot/UIWin/Normal/p_AccountInfoWindow/Center/Login/BtnLogin1");
      return;
    }
    auto user = std::make_shared<UserInfoData>();
    user->userId = 9;
    user->userName = kSavedAccount;
    DataManager::AddOrUpdateSvrData(user);
    if (path == kRealName) {
      RealNameWindow& realName = Open<RealNameWindow>(WindowID::RealNameWindow);
      realName.NameUnput->SetText("张三");
      realName.NameCodeInput->SetText("11010519491231002X");
      Tap("UIRoot/UIWin/Dialog/p_RealNameWindow/Center/btnCheck");
      return;
    }
    if (path == kServers) server_->Script(kNotice, {{200, R"({"ret":0,"notices":[]})", false}});
    Open<LoginWindow>(WindowID::LoginWindow, {LoginWindow::kServerChoiceMode});
  }

  std::unique_ptr<ClosingServer> closing_;
  std::unique_ptr<accounttest::AccountTestServer> server_;
};

TEST_P(AccountRoadFaultTest, TheUnreachablePopupShowsAndNothingSavedIsLost) {
  const AccountRoadFault& fault = GetParam();
  server_ = std::make_unique<accounttest::AccountTestServer>();
  if (fault.closeMidReply) {
    closing_ = std::make_unique<ClosingServer>();
    UseServer(closing_->Port());
  } else {
    server_->Script(fault.path, std::vector<accounttest::ServerReply>(kAttempts, fault.reply));
    UseServer(server_->Port());
  }
  ASSERT_NO_FATAL_FAILURE(Start(fault.path));
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr) << "no request went";
  if (fault.reply.stall) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      ASSERT_TRUE(FramesUntil([&] { return server_->Stalled() >= attempt; })) << "attempt " << attempt;
      // Past the request's stall limit on the client's clock.
      Seconds(16);
    }
  }
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); })) << "the player is shown nothing";
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, ScreenDialogs::kUnreachableText);
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr) << "the request slot stays taken";
  EXPECT_EQ(GlobalData::GetAccountArr(), std::vector<std::string>{kSavedAccount});
  EXPECT_EQ(GlobalData::GetPassword(kSavedAccount), kSavedPassword);
  EXPECT_EQ(GlobalData::GetPassword("newcomer"), "") << "an account the server never made is not kept";
  // The player taps again for these; the login window's requests ask again
  // from the popup.
  if (fault.path == std::string(kLogin) || fault.path == std::string(kRegister) || fault.path == std::string(kRealName)) {
    return;
  }
  const std::size_t asked = fault.closeMidReply ? 0 : server_->Count(fault.path);
  popups_[0].Confirm();
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr) << "the popup's button asks again";
  if (!fault.closeMidReply) {
    ASSERT_TRUE(FramesUntil([&] { return server_->Count(fault.path) > asked; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, AccountRoadFaultTest, ::testing::ValuesIn(kAccountRoadFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
