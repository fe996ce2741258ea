// The seven callbacks of the platform SDK, case by case on every channel
// they treat differently, through the listener on the boot object.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/EventNames.h"
#include "app/ObserverToken.h"
#include "data/LogFileCapture.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "engine/Application.h"
#include "net/NetAPI.h"
#include "net/PurchaseReports.h"
#include "proto/client/Charge.pb.h"
#include "screens/LumenSDKListener.h"
#include "support/ArchiveFolder.h"
#include "support/RequestsByType.h"

namespace screens_testing {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kPayParameterError = "支付参数错误";

// A login answer with its token and account id, "ret" as given.
std::string LoginAnswer(const std::string& ret) {
  return R"({"funcId":2,"ret":)" + ret + R"(,"data":"{\"token\":\"tok-secret\",\"openid\":\"open-1\"}"})";
}
// A pay answer of channels 6 and 7: the outer order and the receipt inside.
std::string PayAnswer(const std::string& ret, const std::string& order = "ORD-6",
                      const std::string& token = "receipt-secret") {
  return R"({"funcId":5,"ret":)" + ret + R"(,"order":")" + order +
         R"(","data":"{\"purchaseToken\":\")" + token + R"(\",\"productId\":\"com.example.idle.gold60\"}"})";
}

// An Android player logged in with an account of its own archive folder,
// its requests recorded and "ChargeFail" journaled.
class SdkCallbacksTest : public ScreenTest {
 protected:
  SdkCallbacksTest() : ScreenTest(5, "Android") {
    for (WindowID id : {WindowID::ConnectServerWindow, WindowID::TencentLoginWindow, WindowID::RealNameWindow,
                        WindowID::LoginWindow, WindowID::AccountInfoWindow}) {
      Placeholder(id);
    }
    NetAPI::SetSender(&requests_);
    PurchaseReports::Clear();
    NotifierManager::Reg<const NotifierManager::Args&>(GameChargeEvents::ChargeFail, token_,
                                                       [this](const std::string&, const NotifierManager::Args&) {
                                                         ++chargeFails_;
                                                         return false;
                                                       });
    AddUser(20);
  }
  ~SdkCallbacksTest() override {
    NetAPI::SetSender(nullptr);
    PurchaseReports::Clear();
  }

  LumenSDKListener& Listener() { return *GameSDK::Listener(); }
  static void AddUser(int32_t age) {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 1001;
    user->userName = "buyer";
    user->age = age;
    DataManager::AddOrUpdateSvrData(user);
  }
  void Reset(int32_t channel) {
    sdk_->SetChannel(channel);
    sdk_->ClearCalls();
    popups_.clear();
    requests_.sent.clear();
    chargeFails_ = 0;
    AccountHttp::Reset();
    FindGameLibrary("screens")->link();
    Manager().CloseAllWindow();
    archive_.Empty();
    AddUser(20);
  }
  // The account server's answer to the channel login, given by hand.
  static void AnswerAccountLogin(const HttpReply& reply) {
    const std::shared_ptr<HttpRequest> request = AccountHttp::FrontRequest();
    ASSERT_NE(request, nullptr);
    request->respData = reply;
    request->Callback();
  }
  [[nodiscard]] std::vector<pb::CSChargeSuccess> Reports() const {
    std::vector<pb::CSChargeSuccess> reports;
    for (std::size_t i = 0; i < requests_.sent.size(); ++i) {
      if (requests_.sent[i].type == "CSChargeSuccess") {
        reports.push_back(requests_.Body<pb::CSChargeSuccess>(requests_.sent[i].type, reports.size()));
      }
    }
    return reports;
  }
  [[nodiscard]] static std::vector<std::string> KeptOrders() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }

  testsupport::ArchiveFolder archive_{"sdk-callbacks"};
  testsupport::RequestsByType requests_;
  ObserverToken token_;
  int chargeFails_ = 0;
};

struct ResultCase {
  const char* callback;
  const char* ret;
  bool success;
};

class ResultCodeTest : public SdkCallbacksTest, public ::testing::WithParamInterface<ResultCase> {};

// 0 is success whether it comes as a number or as digits; other values
// fail alike, and a failed initialisation or login quits on OK.
TEST_P(ResultCodeTest, ReadsTheCodeAsANumberOrAsDigits) {
  const ResultCase& c = GetParam();
  const std::string callback = c.callback;
  const std::string ret = c.ret;
  Reset(callback == "pay" ? 6 : 5);
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  if (callback == "init") {
    Listener().AndroidSDKInitCallback(R"({"funcId":1,"ret":)" + ret + R"(,"data":"{\"error\":\"初始化异常\"}"})");
  } else if (callback == "login") {
    Listener().AndroidSDKLoginCallback(
        c.success ? LoginAnswer(ret) : R"({"funcId":2,"ret":)" + ret + R"(,"data":"{\"error\":\"账号异常\"}"})");
  } else {
    Listener().AndroidSDKPayCallback(c.success ? PayAnswer(ret)
                                               : R"({"funcId":5,"ret":)" + ret +
                                                     R"(,"order":"ORD-6","data":"{\"error\":\"支付取消\"}"})");
  }
  if (c.success) {
    EXPECT_TRUE(popups_.empty());
    if (callback == "login") {
      EXPECT_NE(AccountHttp::FrontRequest(), nullptr);
    }
    if (callback == "pay") {
      EXPECT_EQ(Reports().size(), 1u);
    }
    return;
  }
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  if (callback == "pay") {
    EXPECT_EQ(popups_[0].text, "支付取消");
    EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow)) << "a failed payment leaves the overlay as it was";
    popups_[0].Confirm();
    EXPECT_FALSE(engine::Application::IsQuitting()) << "the player may pay again";
    return;
  }
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  EXPECT_EQ(popups_[0].text, callback == "init" ? "初始化异常" : "账号异常");
  EXPECT_FALSE(engine::Application::IsQuitting());
  popups_[0].Confirm();
  EXPECT_TRUE(engine::Application::IsQuitting());
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ResultCodeTest,
                         ::testing::Values(ResultCase{"init", "0", true}, ResultCase{"init", "\"0\"", true},
                                           ResultCase{"init", "7", false}, ResultCase{"init", "\"7\"", false},
                                           ResultCase{"login", "0", true}, ResultCase{"login", "\"0\"", true},
                                           ResultCase{"login", "1", false}, ResultCase{"login", "\"1\"", false},
                                           ResultCase{"pay", "0", true}, ResultCase{"pay", "\"0\"", true},
                                           ResultCase{"pay", "2", false}, ResultCase{"pay", "\"2\"", false}));

// Channel 2 (an own build) ignores a successful SDK login; the store and
// the SDK channels log in at the account server, whose user record then
// decides by age: the real-name check, the minors' refusal (leaving the
// store's choice open), or the server choice. A refusal code's OK starts
// the channel's account step again.
TEST_F(SdkCallbacksTest, LoginByChannelThenByAgeAndARefusalStartsTheAccountStepAgain) {
  struct Case {
    int32_t channel;
    int32_t age;
  };
  for (const Case& c : {Case{2, 18}, Case{3, 0}, Case{3, 17}, Case{3, 18}, Case{5, 0}, Case{5, 17}, Case{5, 18}}) {
    SCOPED_TRACE("channel " + std::to_string(c.channel) + " age " + std::to_string(c.age));
    Reset(c.channel);
    Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
    if (c.channel == 3) Manager().OpenWindow(WindowID::TencentLoginWindow);
    Listener().AndroidSDKLoginCallback(LoginAnswer("0"));
    if (c.channel == 2) {
      EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
      EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow)) << "an overlay that is open stays open";
      continue;
    }
    AnswerAccountLogin({{"ret", "0"}, {"user", R"({"userId":77,"userName":"sdk","age":)" + std::to_string(c.age) + "}"}});
    ASSERT_NE(DataManager::Get<UserInfoData>(), nullptr);
    EXPECT_EQ(DataManager::Get<UserInfoData>()->userId, 77);
    EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
    EXPECT_EQ(IsOpen(WindowID::RealNameWindow), c.age == 0);
    EXPECT_EQ(popups_.size(), c.age == 17 ? 1u : 0u);
    EXPECT_EQ(IsOpen(WindowID::LoginWindow), c.age == 18);
    if (c.age == 18) {
      EXPECT_EQ(journal_.back(), "LoginWindow.OnOpen(1)");
    }
    if (c.channel == 3) {
      EXPECT_EQ(IsOpen(WindowID::TencentLoginWindow), c.age != 18);
    }
  }

  for (const int32_t channel : {3, 5}) {
    SCOPED_TRACE("refused on channel " + std::to_string(channel));
    Reset(channel);
    Listener().AndroidSDKLoginCallback(LoginAnswer("0"));
    AnswerAccountLogin({{"ret", "1001"}});
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_TRUE(sdk_->Requests().empty());
    popups_[0].Confirm();
    EXPECT_EQ(IsOpen(WindowID::TencentLoginWindow), channel == 3);
    EXPECT_EQ(sdk_->RequestNames(), channel == 3 ? std::vector<std::string>{} : std::vector<std::string>{"native_sdk_login"});
  }
}

// A logout drops the player and starts the channel's login; the return to
// login reaches it on the channels with an SDK login, with an empty text.
TEST_F(SdkCallbacksTest, LogoutRestartsTheChannelsLoginAlsoFromTheReturnToLogin) {
  for (const bool throughReturnLogin : {false, true}) {
    for (const int32_t channel : {3, 5}) {
      SCOPED_TRACE((throughReturnLogin ? "return to login, channel " : "logout, channel ") + std::to_string(channel));
      Reset(channel);
      if (throughReturnLogin) {
        Manager().ReturnLogin();
      } else {
        Listener().AndroidSDKLogoutCallback(R"({"funcId":3,"ret":0})");
      }
      EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);
      EXPECT_EQ(IsOpen(WindowID::TencentLoginWindow), channel == 3);
      EXPECT_EQ(sdk_->RequestNames(), channel == 3 ? std::vector<std::string>{} : std::vector<std::string>{"native_sdk_login"});
      if (channel == 5) {
        EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
      }
    }
  }
  Reset(5);
  Listener().AndroidSDKLogoutCallback("null");
  EXPECT_NE(DataManager::Get<UserInfoData>(), nullptr) << "a null answer is no logout";
}

class ExitTest : public SdkCallbacksTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ExitTest, QuitsOnlyOnChannelsFourToEight) {
  const int32_t channel = GetParam();
  Reset(channel);
  Listener().AndroidSDKExitCallback("null");
  EXPECT_FALSE(engine::Application::IsQuitting()) << "a null answer is no exit";
  Listener().AndroidSDKExitCallback(R"({"funcId":4,"ret":0})");
  EXPECT_EQ(engine::Application::IsQuitting(), channel >= 4 && channel <= 8);
}

INSTANTIATE_TEST_SUITE_P(Channels, ExitTest, ::testing::Range(0, 10));

// Channels 6 and 7 report a payment themselves, kept first; every other
// channel leaves it to the SDK and the server. The order id must come from
// the outer answer, the receipt and product from its data.
TEST_F(SdkCallbacksTest, PayAnswersOfChannelsSixAndSevenAreKeptThenReported) {
  struct Case {
    const char* name;
    int32_t channel;
    std::string answer;
    bool reported;
  };
  const std::vector<Case> cases{
      {"channel 6", 6, PayAnswer("0"), true},
      {"channel 7", 7, PayAnswer("0"), true},
      {"channel 8 leaves it to the SDK", 8, PayAnswer("0"), false},
      {"no outer order, one inside", 6,
       R"({"funcId":5,"ret":0,"data":"{\"order\":\"ORD-6\",\"purchaseToken\":\"r\",\"productId\":\"p\"}"})", false},
      {"empty receipt", 6, PayAnswer("0", "ORD-6", ""), false},
      {"an order id that would split the record", 6, PayAnswer("0", "ORD,6"), false},
      {"a receipt that would lose its first comma", 6, PayAnswer("0", "ORD-6", ",receipt"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.channel);
    Listener().AndroidSDKPayCallback(c.answer);
    const std::vector<pb::CSChargeSuccess> reports = Reports();
    if (!c.reported) {
      EXPECT_TRUE(reports.empty());
      EXPECT_TRUE(KeptOrders().empty());
      const bool refused = c.channel != 8;
      EXPECT_EQ(popups_.size(), refused ? 1u : 0u);
      if (refused && !popups_.empty()) {
        EXPECT_EQ(popups_[0].text, kPayParameterError);
      }
      EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].receipt(), "receipt-secret");
    EXPECT_EQ(reports[0].orderid(), "ORD-6");
    EXPECT_EQ(reports[0].transactionid(), "com.example.idle.gold60");
    EXPECT_EQ(KeptOrders(), std::vector<std::string>{"ORD-6"});
    const auto kept = PendingPurchase::ReadStored();
    EXPECT_EQ(kept[0].receipt, "receipt-secret");
    EXPECT_EQ(kept[0].transactionId, "com.example.idle.gold60");
    EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
    EXPECT_TRUE(popups_.empty());
  }
}

// A cancelled or empty store answer raises "ChargeFail"; a purchase is kept
// beside any other still waiting and reported with its fifth, second and
// fourth fields.
TEST_F(SdkCallbacksTest, StorePurchasesAreKeptOneEachAndCancelsRaiseChargeFail) {
  Reset(0);
  for (const char* cancelled : {"", "cancle"}) {
    Manager().OpenWindow(WindowID::ConnectServerWindow);
    Listener().OnIAPCallback(cancelled);
    EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  }
  EXPECT_EQ(chargeFails_, 2);
  EXPECT_TRUE(requests_.sent.empty());

  Listener().OnIAPCallback("apple,ORD-1,sku,TX-1,receipt-1");
  Listener().OnIAPCallback("apple,ORD-2,sku,TX-2,receipt,with,commas");
  EXPECT_EQ(KeptOrders(), (std::vector<std::string>{"ORD-1", "ORD-2"}));
  const std::vector<pb::CSChargeSuccess> reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].receipt(), "receipt,with,commas");
  EXPECT_EQ(reports[1].orderid(), "ORD-2");
  EXPECT_EQ(reports[1].transactionid(), "TX-2");
  EXPECT_EQ(PurchaseReports::Waiting(), 2u);
  EXPECT_EQ(chargeFails_, 2);
}

struct MalformedCase {
  const char* callback;
  const char* text;
};

class MalformedAnswerTest : public SdkCallbacksTest, public ::testing::WithParamInterface<MalformedCase> {};

// An answer without what its callback needs is that callback's failure:
// init and login show a failure that quits, a payment "支付参数错误"; the
// overlay always goes and nothing is sent or kept.
TEST_P(MalformedAnswerTest, IsItsCallbacksFailure) {
  const std::string callback = GetParam().callback;
  const std::string text = GetParam().text;
  Reset(6);
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  if (callback == "init") Listener().AndroidSDKInitCallback(text);
  if (callback == "login") Listener().AndroidSDKLoginCallback(text);
  if (callback == "pay") Listener().AndroidSDKPayCallback(text);
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  EXPECT_TRUE(KeptOrders().empty());
  if (callback == "pay") {
    EXPECT_EQ(popups_[0].text, kPayParameterError);
    return;
  }
  EXPECT_EQ(popups_[0].text, callback == "init" ? "初始化失败" : "登录失败");
  popups_[0].Confirm();
  EXPECT_TRUE(engine::Application::IsQuitting());
}

constexpr const char* kBrokenAnswers[] = {
    "not json",
    R"({"ret":0,"data":"{}"})",
    R"({"funcId":1,"data":"{}"})",
    R"({"funcId":1,"ret":"zero","data":"{}"})",
    R"({"funcId":1,"ret":1,"data":{"error":"nested"}})",
    R"({"funcId":1,"ret":1,"data":"not an object"})",
    R"(["funcId",1])",
};

std::vector<MalformedCase> MalformedCases() {
  std::vector<MalformedCase> cases;
  for (const char* callback : {"init", "login", "pay"}) {
    for (const char* text : kBrokenAnswers) cases.push_back({callback, text});
  }
  // A login success without its token or its account id.
  cases.push_back({"login", R"({"funcId":2,"ret":0,"data":"{\"openid\":\"o\"}"})"});
  cases.push_back({"login", R"({"funcId":2,"ret":0,"data":"{\"token\":\"t\"}"})"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Answers, MalformedAnswerTest, ::testing::ValuesIn(MalformedCases()));

// A store text of fewer than five parts once its empty parts are dropped
// is a failed purchase: nothing is sent or kept.
TEST_F(SdkCallbacksTest, AShortStoreTextIsAFailedPurchase) {
  Reset(0);
  for (const char* text : {"apple,ORD-3,sku,TX-3", "apple,,sku,TX-3,receipt", "apple,ORD-3,sku,TX-3,"}) {
    Manager().OpenWindow(WindowID::ConnectServerWindow);
    Listener().OnIAPCallback(text);
    EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow)) << text;
  }
  EXPECT_EQ(chargeFails_, 3);
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(KeptOrders().empty());
}

// The log shows each answer's word, result code and order id; the login
// payload, its data, receipts, tokens and store texts never.
TEST_F(SdkCallbacksTest, TheLogHoldsNoSecretOfTheAnswers) {
  const LogFileCapture log;
  Reset(6);
  Listener().AndroidSDKLoginCallback(LoginAnswer("0"));
  Listener().AndroidSDKPayCallback(PayAnswer("0"));
  Listener().OnIAPCallback("apple,ORD-9,sku,TX-9,store-receipt-secret");
  Listener().OnIAPCallback("apple,ORD-10,store-text-secret");
  Listener().AndroidSDKInitCallback(R"({"funcId":1,"ret":3,"data":"{\"error\":\"e\"}"})");
  EXPECT_TRUE(log.Contains("login ret=0"));
  EXPECT_TRUE(log.Contains("pay ret=0 order=ORD-6"));
  EXPECT_TRUE(log.Contains("orderInfo order=ORD-9"));
  EXPECT_TRUE(log.Contains("init ret=3"));
  for (const char* secret : {"tok-secret", "receipt-secret", "store-receipt-secret", "store-text-secret",
                             "purchaseToken", "openid"}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }
}

}  // namespace
}  // namespace screens_testing
