// The desktop bridge's payment: with the configuration's test store on, the
// SDK's payment call goes to the local servers' store, whose answer comes
// back as the SDK's pay callback and from there takes the phone's road;
// without it the desktop pays nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpListener.h"
#include "ScreenFixture.h"
#include "StoreReceipt.h"
#include "TestStore.h"
#include "app/ClientConfig.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "net/NetAPI.h"
#include "net/PurchaseReports.h"
#include "proto/client/Charge.pb.h"
#include "screens/DesktopSdkBridge.h"
#include "support/ArchiveFolder.h"
#include "support/RequestsByType.h"

namespace screens_testing {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int64_t kRoleId = 100005;
const std::string kSecret(sandbox::StoreReceipt::kMinSecretBytes, 'k');

class DesktopSdkBridgeTest : public ScreenTest {
 protected:
  DesktopSdkBridgeTest() : ScreenTest(0, "PC") {
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
    GameSDK::SetBridge(bridge_);
    store_.Mount(listener_.Server());
    NetAPI::SetSender(&requests_);
    PurchaseReports::Clear();
    auto user = std::make_shared<UserInfoData>();
    user->userId = 5;
    user->userName = "buyer";
    user->roleId = kRoleId;
    DataManager::AddOrUpdateSvrData(user);
  }
  ~DesktopSdkBridgeTest() override {
    NetAPI::SetSender(nullptr);
    PurchaseReports::Clear();
    ClientConfig::Install(ClientConfig{});
  }
  void SetUp() override { ASSERT_TRUE(listener_.Start(0)); }

  // The configuration with the test store on or off, at the port given.
  static void Configure(bool testStore, uint16_t port) {
    ClientConfig config;
    config.testStore = testStore;
    config.accountServer = {"http", "127.0.0.1", port};
    ClientConfig::Install(config);
  }
  // Frames, each after a real millisecond, until a report went out or a
  // popup showed.
  void UntilAnswered() {
    for (int i = 0; i < 5000 && requests_.sent.empty() && popups_.empty(); ++i) {
      StepFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static void Pay(const std::string& orderId, float price) {
    GameSDK::AndroidSdkPay("41001", "月卡", "30天内每日领取100元宝", price, "7", orderId, kRoleId);
  }

  std::shared_ptr<DesktopSdkBridge> bridge_ = std::make_shared<DesktopSdkBridge>();
  sandbox::HttpListener listener_{"store"};
  sandbox::TestStore store_{kSecret, [] { return int64_t{1'700'000'000}; }};
  testsupport::ArchiveFolder archive_{"desktop-sdk-bridge"};
  testsupport::RequestsByType requests_;
};

// Paid by the store, the purchase is kept and reported with the store's
// receipt, which states the order, the role, the item and the price.
TEST_F(DesktopSdkBridgeTest, TheTestStorePaysAndThePurchaseIsKeptAndReported) {
  Configure(true, listener_.Port());
  Pay("SBX5-1", 30.0f);
  UntilAnswered();
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSChargeSuccess"}) << testing::PrintToString(popups_.size());
  const auto report = requests_.Body<pb::CSChargeSuccess>("CSChargeSuccess");
  EXPECT_EQ(report.orderid(), "SBX5-1");
  EXPECT_EQ(report.transactionid(), "41001");
  EXPECT_EQ(sandbox::StoreReceipt::Verify(kSecret, report.receipt()),
            (sandbox::StoreReceiptFacts{"SBX5-1", kRoleId, "41001", 30, 1'700'000'000}));
  const std::vector<PendingPurchase> kept = PendingPurchase::ReadStored();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].receipt, report.receipt());
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow)) << "the report waits for the server";
  EXPECT_TRUE(popups_.empty());
}

// A payment the store cannot take is the SDK's failed payment: its reason
// in a popup, nothing reported or kept, and the player may try again.
TEST_F(DesktopSdkBridgeTest, APaymentTheStoreCannotTakeShowsWhyAndReportsNothing) {
  struct Case {
    const char* name;
    bool reachable;
    std::string orderId;
    float price;
    std::string shown;
  };
  for (const Case& c : {
           Case{"no store at the address", false, "SBX5-2", 30.0f, "测试商店无法连接，未扣款"},
           Case{"an order id the store refuses", true, "SBX,5", 30.0f, "测试商店：支付信息不完整，未扣款"},
           Case{"no price", true, "SBX5-3", 0.0f, "支付参数错误"},
       }) {
    SCOPED_TRACE(c.name);
    popups_.clear();
    Configure(true, c.reachable ? listener_.Port() : uint16_t{1});
    Pay(c.orderId, c.price);
    UntilAnswered();
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_EQ(popups_[0].text, c.shown);
    EXPECT_TRUE(requests_.sent.empty());
    EXPECT_TRUE(PendingPurchase::ReadStored().empty());
  }
}

// Without the test store, and off the desktop, the bridge pays nothing.
TEST_F(DesktopSdkBridgeTest, WithoutTheTestStoreNothingIsPaid) {
  Configure(false, listener_.Port());
  Pay("SBX5-4", 30.0f);
  Configure(true, listener_.Port());
  boot_->curPlatform = "Android";
  Pay("SBX5-5", 30.0f);
  for (int i = 0; i < 50; ++i) {
    StepFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(GameSDK::Messages().Size(), 0u);
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(popups_.empty());
}

}  // namespace
}  // namespace screens_testing
