// Purchases as a player makes them, on the local test servers, with every
// window real and the platform SDK a scripted double whose payments carry
// receipts of the local servers' store: on "Android" channel 6 the SDK pays
// and the client reports the purchase; on "IOS" the store's callback does;
// on "PC" the test store pays, and without it nothing is paid at all. A purchase is kept until
// the server confirms it, also across a restart, and two at once are both
// confirmed. The order is placed through the request catalogue, as the
// recharge windows place it, except for the gift pack bought from the
// recharge window itself. Screenshots go to
// <build>/screenshots/e2e/payment/.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "GameHandlerAreas.h"
#include "StoreReceipt.h"
#include "app/EventNames.h"
#include "app/ObserverToken.h"
#include "client/GameBoot.h"
#include "data/DataManager.h"
#include "data/LogFileCapture.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargePackCsvData.h"
#include "features/economy/GiftElement.h"
#include "features/economy/RechargeWindow.h"
#include "engine/Log.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "net/NetManager.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/MessageType.pb.h"
#include "screens/LoginRoadFixture.h"
#include "support/ObjectCentre.h"
#include "ui/dialogs/PopupWindow.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;

// The first recharge offer: 6 yuan for 60 ingots, doubled the first time.
constexpr int32_t kOfferProduct = 1;
constexpr int32_t kOfferId = 1;
constexpr int32_t kRechargeCall = 1;
constexpr int64_t kFirstIngots = 120;
constexpr int64_t kLaterIngots = 60;
constexpr const char* kOpenId = "hw-player-1";
constexpr const char* kStoreProduct = "com.example.idle.gold60";
// The first limited gift pack: 6 yuan, once, 60 ingots among its rewards.
constexpr int32_t kFirstPack = 1001;

// Requests go on to the game server; purchase reports wait while held, as
// a report does that has not left a client about to stop.
class HoldingSender final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> body) override {
    if (msgID == pb::CS_CHARGE_SUCCESS) {
      pb::CSChargeSuccess report;
      if (report.ParseFromArray(body.data(), static_cast<int>(body.size()))) reports.push_back(report);
      if (hold) {
        held.emplace_back(serverType, std::vector<uint8_t>(body.begin(), body.end()));
        return true;
      }
    }
    NetManager* manager = NetManager::Instance();
    return manager && manager->Send(msgID, serverType, body);
  }
  void Release() {
    hold = false;
    NetManager* manager = NetManager::Instance();
    for (const auto& [serverType, body] : held) {
      if (manager) static_cast<void>(manager->Send(pb::CS_CHARGE_SUCCESS, serverType, body));
    }
    held.clear();
  }

  bool hold = false;
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> held;
  std::vector<pb::CSChargeSuccess> reports;
};

class PaymentRoadTest : public screens_testing::LoginRoadTest {
 protected:
  void TearDown() override {
    EndRun();
    LoginRoadTest::TearDown();
  }

  // Every window of the game, as the boot registers them.
  void RegisterClasses() override { GameBoot::RegisterClasses(*engine_); }

  // The test's part of each run of the client: its sender, its logs and,
  // on the SDK channel, the SDK's answers.
  void BeginRun() {
    shots_ = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "e2e" / "payment";
    std::filesystem::create_directories(shots_);
    sender_ = HoldingSender{};
    NetAPI::SetSender(&sender_);
    log_.emplace();
    engineLog_.emplace();
    sdk_->Script("native_sdk_init", {{"AndroidSDKInitCallback", R"({"funcId":1,"ret":0,"data":"{}"})"}});
    // The channel's own login, as its SDK does it with its server.
    sdk_->Script("native_sdk_login", [this](const std::vector<SdkArg>&) {
      const std::optional<std::string> token = server_->Channels().Issue(kOpenId);
      if (token) loginTokens_.push_back(*token);
      return std::vector<screens_testing::SdkDouble::Answer>{
          {"AndroidSDKLoginCallback", R"({"funcId":2,"ret":0,"data":"{\"token\":\")" + token.value_or("") +
                                          R"(\",\"openid\":\")" + kOpenId + R"(\"}"})"}};
    });
    // The SDK's payment succeeds with a receipt for the order that the
    // local servers' store signed, as the channel's payment service would;
    // forging_ makes it sign with a secret of its own.
    sdk_->Script("native_sdk_pay", [this](const std::vector<SdkArg>& args) {
      const std::string product = std::get<std::string>(args.at(0));
      const std::string order = std::get<std::string>(args.at(5));
      const std::string receipt = SignedReceipt(order, std::get<std::string>(args.at(3)),
                                                static_cast<int32_t>(std::get<float>(args.at(2))));
      return std::vector<screens_testing::SdkDouble::Answer>{
          {"AndroidSDKPayCallback", R"({"funcId":5,"ret":0,"order":")" + order +
                                        R"(","data":"{\"purchaseToken\":\")" + receipt +
                                        R"(\",\"productId\":\")" + product + R"(\"}"})"}};
    });
  }
  // Keeps what the run logged and lets the client go.
  void EndRun() {
    NetAPI::SetSender(nullptr);
    if (log_) logged_ += log_->Text();
    for (const engine::LogCapture::Line& line : engineLog_ ? engineLog_->Lines() : std::vector<engine::LogCapture::Line>{}) {
      logged_ += line.message + "\n";
    }
    log_.reset();
    engineLog_.reset();
  }
  void Restart(int32_t channel, const std::string& platform) {
    EndRun();
    StopClient();
    StartClient(channel, platform);
    BeginRun();
  }

  // The start-up road of the SDK channel to the main screen: the agreement,
  // the privacy notice, the SDK's login, the real-name check of a new
  // account, the server and the role.
  void ReachMainOnSdkChannel(bool newAccount) {
    FirstFrame();
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AgreementWindow); }, 5000));
    Seconds(0.1);
    Tap(WindowID::AgreementWindow, "Center/btnOk");
    Tap(WindowID::PrivacyWindow, "Center/btnOk");
    if (newAccount) {
      VerifyRealName();
      if (HasFatalFailure()) return;
      ChooseServerAndEnter();
      if (HasFatalFailure()) return;
      NameRoleAndOpen("华为勇者");
    } else {
      EnterAgain();
    }
  }
  // A new player of channel 6 on the main screen, with the run begun.
  void ReachMainAsNewHuaweiPlayer() {
    Boot(6, "Android");
    if (HasFatalFailure()) return;
    BeginRun();
    ReachMainOnSdkChannel(true);
    if (HasFatalFailure()) return;
    Settle();
  }
  // The own-account road of "IOS" and "PC" to the main screen.
  void ReachMainOnOwnAccount(bool newAccount) {
    RunToAccountWindow();
    if (HasFatalFailure()) return;
    if (newAccount) {
      RegisterAndVerify("buyer01", "secret-pass");
      if (HasFatalFailure()) return;
      ChooseServerAndEnter();
      if (HasFatalFailure()) return;
      NameRoleAndOpen("苹果勇者");
    } else {
      // The saved account and password fill the window.
      Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
      EnterAgain();
    }
  }
  // A known player on the server choice: Enter, with the agreement given
  // before, leads to the named role's main screen.
  void EnterAgain() {
    ASSERT_TRUE(FramesUntil([] {
      const NetManager* net = NetManager::Instance();
      return IsOpen(WindowID::LoginWindow) && HasPoint(PathIn(WindowID::LoginWindow, "Center/serverElement")) &&
             net && net->Flag() == NetWorkFlag::CONN_SUCCEED;
    })) << "no connection to the game server";
    if (IsOpen(WindowID::AnnouncementWindow)) Windows().CloseWindow(WindowID::AnnouncementWindow);
    Tap(WindowID::LoginWindow, "Center/btnButton");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow) && IsOpen(WindowID::MainTitleWindow); }, 5000))
        << "open: " << OpenWindowIds() << " popups: " << testing::PrintToString(popups_)
        << " tips: " << testing::PrintToString(tips_);
  }
  // A receipt of the order's payment, signed by the local servers' store
  // (or, while forging_, with another secret), remembered by order.
  std::string SignedReceipt(const std::string& order, const std::string& item, int32_t price) {
    const sandbox::StoreReceiptFacts facts{order, DataManager::Get<UserInfoData>()->roleId, item, price, 0};
    const std::string receipt =
        forging_ ? sandbox::StoreReceipt::Sign(std::string(sandbox::StoreReceipt::kMinSecretBytes, 'f'), facts)
                 : server_->Store().Receipt(facts);
    receipts_[order] = receipt;
    return receipt;
  }
  // The ids of the open windows, for a failure's message.
  static std::string OpenWindowIds() {
    std::string ids;
    for (int32_t id = 1; id < 200; ++id) {
      if (IsOpen(static_cast<WindowID>(id))) ids += std::to_string(id) + " ";
    }
    return ids;
  }

  // A tenth of a real second of frames, for the replies still on their way.
  void Settle() { static_cast<void>(FramesUntil([] { return false; }, 100)); }

  static PopupWindow* Popup() {
    auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    return popup && popup->IsActive ? popup : nullptr;
  }
  static bool GotItemsShown() { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }
  static int64_t Gold() { return DataManager::Get<UserInfoData>()->gold; }
  static std::vector<std::string> KeptOrders() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }
  // The orders the server made for the player and has not confirmed.
  std::vector<std::string> OpenOrders() {
    std::vector<std::string> open;
    const auto role = server_->Roles().Find(DataManager::Get<UserInfoData>()->userId);
    if (!role) return open;
    for (const auto& [orderId, order] : role->charge.orders) {
      if (!order.confirmed) open.push_back(orderId);
    }
    return open;
  }
  void Buy() { NetAPI::ChargeOrder(kOfferProduct, kOfferId, kRechargeCall); }
  // The main screen's question about the purchase left from the last run,
  // settled on the screen, then its OK.
  void ConfirmWaitingPurchase(const std::string& shot) {
    ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::OneBtnText; }))
        << "the main screen does not offer the waiting purchase";
    Settle();
    Shot(shot);
    ASSERT_TRUE(input_->Tap(PathIn(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk")));
  }
  // The player puts the got-items popup away.
  void CloseGotItems() {
    Windows().CloseWindow(WindowID::PopupWindow);
    input_->StepFrames();
  }
  void ExpectNoSecretLogged(const std::vector<std::string>& secrets) {
    EndRun();
    ASSERT_FALSE(logged_.empty()) << "the runs logged nothing to look at";
    for (const std::string& secret : secrets) EXPECT_EQ(logged_.find(secret), std::string::npos) << secret;
  }

  HoldingSender sender_;
  std::optional<LogFileCapture> log_;
  std::optional<engine::LogCapture> engineLog_;
  std::string logged_;
  std::vector<std::string> loginTokens_;
  std::map<std::string, std::string> receipts_;
  bool forging_ = false;
};

// Channel 6: the order goes to the SDK's payment, whose answer the client
// keeps and reports with its receipt; the server's confirmation brings the
// ingots and ends the record. A second purchase stopped before its report
// left is reported again by the main screen of the next run.
TEST_F(PaymentRoadTest, AHuaweiPurchaseIsReportedConfirmedAndSurvivesARestart) {
  ReachMainAsNewHuaweiPlayer();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(Popup()) << "no question and no error on arrival";
  Shot("huawei_main_screen");
  const int64_t gold = Gold();

  Buy();
  ASSERT_TRUE(FramesUntil(GotItemsShown)) << "no confirmation";
  Settle();
  Shot("huawei_confirmed");
  ASSERT_EQ(sender_.reports.size(), 1u);
  const pb::CSChargeSuccess& report = sender_.reports[0];
  EXPECT_EQ(report.receipt(), receipts_[report.orderid()]);
  EXPECT_EQ(report.transactionid(), kStoreProduct) << "channel 6 pays for the store's product";
  EXPECT_TRUE(ServerLogged("confirmed order " + report.orderid()));
  EXPECT_EQ(Gold(), gold + kFirstIngots);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->listChargeId, std::vector<int32_t>{kOfferProduct});
  EXPECT_TRUE(KeptOrders().empty()) << "the confirmation ends the record";
  const std::vector<SdkArg> pay = sdk_->Requests().back().args;
  EXPECT_EQ(std::get<std::string>(pay.at(3)), "1") << "the offer's item id";
  CloseGotItems();

  // Paid, kept, but stopped before the report went out.
  sender_.hold = true;
  Buy();
  ASSERT_TRUE(FramesUntil([] { return KeptOrders().size() == 1; })) << "the payment was not kept";
  const std::string stopped = KeptOrders()[0];
  EXPECT_EQ(OpenOrders(), std::vector<std::string>{stopped});
  Restart(6, "Android");
  ReachMainOnSdkChannel(false);
  if (HasFatalFailure()) return;
  const int64_t goldAfterRestart = Gold();
  ConfirmWaitingPurchase("huawei_restart_question");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(FramesUntil(GotItemsShown)) << "the report sent again was not confirmed";
  Settle();
  Shot("huawei_restart_confirmed");
  ASSERT_EQ(sender_.reports.size(), 1u);
  EXPECT_EQ(sender_.reports[0].orderid(), stopped);
  EXPECT_EQ(sender_.reports[0].receipt(), receipts_[stopped]);
  EXPECT_EQ(Gold(), goldAfterRestart + kLaterIngots);
  EXPECT_TRUE(KeptOrders().empty());
  EXPECT_TRUE(OpenOrders().empty());
  EXPECT_TRUE(popups_.empty()) << "no popup beyond the real-name check's";
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);

  std::vector<std::string> secrets = loginTokens_;
  for (const auto& [order, receipt] : receipts_) secrets.push_back(receipt);
  secrets.insert(secrets.end(), {"purchaseToken", "openid"});
  ASSERT_EQ(loginTokens_.size(), 2u) << "one SDK login a run";
  ExpectNoSecretLogged(secrets);
}

// "IOS": the order starts no payment of the client's own; the store's
// callback is kept and reported. Two purchases made before either is
// confirmed are kept side by side and both confirmed.
TEST_F(PaymentRoadTest, TwoStorePurchasesBeforeEitherIsConfirmedAreBothConfirmed) {
  Boot(0, "IOS");
  if (HasFatalFailure()) return;
  BeginRun();
  ReachMainOnOwnAccount(true);
  if (HasFatalFailure()) return;
  Settle();
  const int64_t gold = Gold();

  sender_.hold = true;
  Buy();
  Buy();
  ASSERT_TRUE(FramesUntil([this] { return OpenOrders().size() == 2; })) << "no two orders";
  Settle();
  EXPECT_TRUE(sdk_->Requests().empty()) << "no SDK payment on this platform";
  const std::vector<std::string> orders = OpenOrders();
  for (const std::string& order : orders) {
    screens_testing::SdkDouble::Post("OnIAPCallback", "apple," + order + "," + kStoreProduct + ",TX-" + order + "," +
                                                          SignedReceipt(order, "1", 6));
  }
  ASSERT_TRUE(FramesUntil([] { return KeptOrders().size() == 2; })) << "the store's purchases were not kept";
  EXPECT_EQ(KeptOrders(), orders);
  sender_.Release();
  ASSERT_TRUE(FramesUntil([this] { return OpenOrders().empty() && KeptOrders().empty(); })) << "not both confirmed";
  Settle();
  Shot("ios_two_confirmed");
  ASSERT_EQ(sender_.reports.size(), 2u);
  for (const pb::CSChargeSuccess& report : sender_.reports) {
    EXPECT_EQ(report.receipt(), receipts_[report.orderid()]);
    EXPECT_EQ(report.transactionid(), "TX-" + report.orderid());
  }
  EXPECT_TRUE(GotItemsShown());
  EXPECT_EQ(Gold(), gold + kFirstIngots + kLaterIngots);
  EXPECT_TRUE(popups_.empty());

  // Stopped with a store purchase kept, the next run offers it again.
  CloseGotItems();
  Buy();
  ASSERT_TRUE(FramesUntil([this] { return OpenOrders().size() == 1; }));
  sender_.hold = true;
  const std::string waiting = OpenOrders()[0];
  screens_testing::SdkDouble::Post("OnIAPCallback", "apple," + waiting + ",sku,TX-3," + SignedReceipt(waiting, "1", 6));
  ASSERT_TRUE(FramesUntil([] { return KeptOrders().size() == 1; }));
  Restart(0, "IOS");
  ReachMainOnOwnAccount(false);
  if (HasFatalFailure()) return;
  ConfirmWaitingPurchase("ios_restart_question");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(FramesUntil([this] { return OpenOrders().empty() && KeptOrders().empty(); }))
      << "popups: " << testing::PrintToString(popups_) << " open: " << OpenWindowIds();
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);

  std::vector<std::string> secrets{"apple,"};
  for (const auto& [order, receipt] : receipts_) secrets.push_back(receipt);
  ExpectNoSecretLogged(secrets);
}

// "PC" without the test store has no payment: the order only raises
// "ChargeOrder"; nothing is reported, kept or given.
TEST_F(PaymentRoadTest, APcOrderWithoutTheTestStoreChangesNothing) {
  Boot(0, "PC");
  if (HasFatalFailure()) return;
  ClientConfig config = ClientConfig::Active();
  config.testStore = false;
  ClientConfig::Install(config);
  BeginRun();
  ReachMainOnOwnAccount(true);
  if (HasFatalFailure()) return;
  Settle();
  std::vector<std::string> raised;
  ObserverToken token;
  NotifierManager::Reg<int32_t, std::string>(GameChargeEvents::ChargeOrder, token,
                                             [&](const std::string&, int32_t, const std::string& order) {
                                               raised.push_back(order);
                                               return false;
                                             });
  const int64_t gold = Gold();
  Buy();
  ASSERT_TRUE(FramesUntil([&] { return !raised.empty(); })) << "no ChargeOrder";
  Settle();
  EXPECT_EQ(OpenOrders(), raised) << "the server's order stays open";
  EXPECT_TRUE(sender_.reports.empty());
  EXPECT_TRUE(KeptOrders().empty());
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(Popup());
  EXPECT_TRUE(sdk_->Requests().empty());
  EXPECT_TRUE(popups_.empty());
}

// The desktop's test store answering with a receipt the local servers did
// not sign: the purchase is reported, the server refuses it with the order
// check's code, the player reads the game's text for it, the record goes
// and nothing is given; the order stays open on the server.
TEST_F(PaymentRoadTest, AForgedReceiptIsRefusedWithTheGamesTextAndGivesNothing) {
  Boot(0, "PC");
  if (HasFatalFailure()) return;
  BeginRun();
  ReachMainOnOwnAccount(true);
  if (HasFatalFailure()) return;
  Settle();
  ASSERT_TRUE(ClientConfig::Active().testStore) << "the configuration pays through the test store";
  forging_ = true;
  const int64_t gold = Gold();
  Buy();
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); })) << "no refusal";
  Settle();
  ASSERT_EQ(sender_.reports.size(), 1u);
  const std::string order = sender_.reports[0].orderid();
  EXPECT_EQ(sender_.reports[0].receipt(), receipts_[order]);
  EXPECT_TRUE(ServerLogged("refused with " + std::to_string(sandbox::kOrderCheckFailed) +
                           " (a receipt the test store did not sign)"));
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, "订单验证失败");
  EXPECT_TRUE(KeptOrders().empty()) << "the refusal settles the record";
  EXPECT_EQ(OpenOrders(), std::vector<std::string>{order});
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(GotItemsShown());
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
}

// Channel 6 from the recharge window: a limited gift pack is ordered, paid
// by the SDK, reported and confirmed; the pack's count arrives and the
// window redraws it sold out.
TEST_F(PaymentRoadTest, AGiftPackBoughtFromTheRechargeWindowIsCountedAndShownSoldOut) {
  ReachMainAsNewHuaweiPlayer();
  if (HasFatalFailure()) return;
  Tap(WindowID::MainWindow, "grid_Btns/btn_Recharge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RechargeWindow); }));
  Tap(WindowID::RechargeWindow, "Center/List/Btns/Tab2");
  auto* window = dynamic_cast<RechargeWindow*>(Windows().GetWindow(WindowID::RechargeWindow));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->winType, 2) << "a new role's limited gifts are on offer";
  ASSERT_FALSE(window->listGift.empty());
  GiftElement& pack = *window->listGift.front();
  ASSERT_EQ(pack.chargePackCsv->Id, kFirstPack);
  Settle();
  Shot("gift_pack_offered");
  const int64_t gold = Gold();

  input_->StepFrames();
  input_->TapAt(testsupport::CentreOf(pack.Icon->GetGameObject()));
  ASSERT_TRUE(FramesUntil(GotItemsShown)) << "no confirmation";
  Settle();
  ASSERT_EQ(sender_.reports.size(), 1u);
  const std::vector<SdkArg> pay = sdk_->Requests().back().args;
  EXPECT_EQ(std::get<std::string>(pay.at(3)), "21001") << "the pack's item id";
  EXPECT_EQ(DataManager::Get<UserInfoData>()->dicChargePack.at(kFirstPack), 1);
  EXPECT_EQ(Gold(), gold + 60);
  CloseGotItems();
  Shot("gift_pack_bought");
  EXPECT_TRUE(pack.Bought->ActiveInHierarchy()) << "the window redrew the pack sold out";
  EXPECT_FALSE(pack.price->GetTransform().Parent()->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(KeptOrders().empty());
  EXPECT_TRUE(OpenOrders().empty());
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

}  // namespace
}  // namespace e2e
