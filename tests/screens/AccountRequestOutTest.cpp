// While the own-account window's request is on its way to the account
// server, its buttons send nothing more and the request keeps the account
// it was made for: an impatient second tap neither registers twice nor
// saves the account typed after the first.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ScreenFixture.h"
#include "app/AsyncManager.h"
#include "app/ClientConfig.h"
#include "data/GlobalData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountTestServer.h"
#include "screens/AccountInfoWindow.h"

namespace screens_testing {
namespace {

constexpr const char* kUser = R"({"ret":0,"user":{"userId":41,"userName":"first01","token":"t41","age":0}})";

// The account window against a loopback account server that answers every
// registration and login with the same new user.
class AccountRequestOutTest : public ScreenTest {
 protected:
  AccountRequestOutTest() : saved_(ClientConfig::Active()) {
    UseStores();
    Placeholder(WindowID::RealNameWindow, eWindowLayer::Dialog);
    Placeholder(WindowID::LoginWindow);
    server_.Script("/account/register", {{200, kUser, false}});
    server_.Script("/account/login", {{200, kUser, false}});
    ClientConfig config = ClientConfig::Active();
    config.accountServer = {"http", "127.0.0.1", server_.Port()};
    ClientConfig::Install(config);
  }
  ~AccountRequestOutTest() override {
    AccountHttp::Reset();
    while (AsyncManager::QueuedCount() > 0) AsyncManager::Step();
    ClientConfig::Install(saved_);
  }

  // Frames until the condition holds, at most two seconds of real time.
  template <typename Condition>
  bool FramesUntil(Condition condition) {
    for (int frame = 0; frame < 400 && !condition(); ++frame) {
      StepFrames();
      AsyncManager::Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }

  static void Fill(AccountInfoWindow& window, const std::string& account, const std::string& password) {
    window.AccountInput3->SetText(account);
    window.PasswordInput2->SetText(password);
    window.passwordConfirm->SetText(password);
  }

  // The account name a request carried.
  static std::string UserName(const accounttest::ReceivedRequest& request) {
    for (const auto& [name, value] : accounttest::DecodeForm(request.body)) {
      if (name == "userName") return value;
    }
    return "<none>";
  }

  accounttest::AccountTestServer server_;
  ClientConfig saved_;
};

TEST_F(AccountRequestOutTest, ASecondTapWhileTheRegistrationIsOutSendsNothingAndKeepsTheFirstAccount) {
  AccountInfoWindow& window = Open<AccountInfoWindow>(WindowID::AccountInfoWindow);
  Tap("UIRoot/UIWin/Normal/p_AccountInfoWindow/Center/Login/BtnResig");
  engine::ui::Button& registerButton = *window.BtnSureResig;
  Fill(window, "first01", "secret-one");
  registerButton.OnClick().Invoke();
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr);
  // The player types again and taps before the answer came.
  Fill(window, "second02", "secret-two");
  registerButton.OnClick().Invoke();

  ASSERT_TRUE(FramesUntil([&] { return IsOpen(WindowID::RealNameWindow); })) << "the road stops before the age gate";
  EXPECT_EQ(server_.Count("/account/register"), 1u);
  ASSERT_EQ(server_.Count("/account/login"), 1u);
  for (const accounttest::ReceivedRequest& request : server_.Received()) {
    EXPECT_EQ(UserName(request), "first01") << request.path;
  }
  EXPECT_EQ(GlobalData::GetAccount(), "first01");
  EXPECT_EQ(GlobalData::GetPassword("first01"), "secret-one");

  // With nothing on its way, the next tap is a request again.
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  registerButton.OnClick().Invoke();
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr);
}

TEST_F(AccountRequestOutTest, ALoginTapWhileALoginIsOutSendsNothing) {
  GlobalData::SetAccount("first01");
  GlobalData::SetPassword("first01", "secret-one");
  AccountInfoWindow& window = Open<AccountInfoWindow>(WindowID::AccountInfoWindow);
  engine::ui::Button& loginButton = *window.BtnLogin1;
  loginButton.OnClick().Invoke();
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr);
  window.AccountInput1->SetText("second02");
  loginButton.OnClick().Invoke();
  ASSERT_TRUE(FramesUntil([&] { return IsOpen(WindowID::RealNameWindow); }));
  EXPECT_EQ(server_.Count("/account/login"), 1u);
  EXPECT_EQ(GlobalData::GetAccount(), "first01");
}

}  // namespace
}  // namespace screens_testing
