// The local servers' test store failing the desktop's payment, over
// loopback: each row is a fault of its answer to "/store/pay". The player
// must see why nothing was paid, no purchase may be reported or kept for the
// order, and the purchase kept before it stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ClosingHttpServer.h"
#include "app/ClientConfig.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "net/NetAPI.h"
#include "net/account/AccountTestServer.h"
#include "screens/DesktopSdkBridge.h"
#include "screens/DesktopTestStore.h"
#include "screens/ScreenFixture.h"
#include "support/ArchiveFolder.h"
#include "support/RequestsByType.h"

namespace fault {
namespace {

constexpr const char* kStoreUnreachable = "测试商店无法连接，未扣款";
constexpr const char* kStoreBadReply = "测试商店的回复无法识别，未扣款";
// The second field comes back as the order id and the last as the receipt; the test looks for
// "order-1" and "receipt-1" once the payment has failed.
constexpr const char* kStoreKeptEarlier = "f0,order-1,f2,tx-1,receipt-1";
constexpr int64_t kStoreRoleId = 100005;

struct StorePayFault {
  const char* name;
  // Scripted on the test store only when closeMidReply is false. Its stall flag also makes the
  // test wait for the request and then run the client's clock past the limit.
  accounttest::ServerReply reply;
  // The reply cut off in the middle instead.
  bool closeMidReply;
  const char* shown;
};

void PrintTo(const StorePayFault& fault, std::ostream* out) { *out << fault.name; }

// Http500 and Stall carry a body that would pass for a paid order, so only the status or the
// silence can fail them. The two bad-reply rows answer 200, one with JSON cut short and one with a
// number where the receipt's text belongs.
const StorePayFault kStorePayFaults[] = {
    {"Http500", {500, R"({"ret":0,"receipt":"r.s"})", false}, false, kStoreUnreachable},
    {"Stall", {200, R"({"ret":0,"receipt":"r.s"})", true}, false, kStoreUnreachable},
    {"CloseMidReply", {}, true, kStoreUnreachable},
    {"GarbageJson", {200, R"({"ret":0,"receipt":)", false}, false, kStoreBadReply},
    {"ReceiptOfTheWrongType", {200, R"({"ret":0,"receipt":7})", false}, false, kStoreBadReply},
};

class StorePayFaultTest : public screens_testing::ScreenTest, public ::testing::WithParamInterface<StorePayFault> {
 protected:
  // The order is placed for this same role id, and requests_ records what the client would report
  // to the game server.
  StorePayFaultTest() : ScreenTest(0, "PC") {
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
    GameSDK::SetBridge(std::make_shared<DesktopSdkBridge>());
    NetAPI::SetSender(&requests_);
    auto user = std::make_shared<UserInfoData>();
    user->userId = 5;
    user->userName = "buyer";
    user->roleId = kStoreRoleId;
    DataManager::AddOrUpdateSvrData(user);
  }
  // The sender points at requests_, a member that dies right after this body, so it is taken back
  // first. The installed config is global too and would carry the test store into later tests.
  ~StorePayFaultTest() override {
    NetAPI::SetSender(nullptr);
    ClientConfig::Install(ClientConfig {});
  }

  static void UseStoreAt(int port) {
    ClientConfig config;
    config.testStore = true;
    config.accountServer = {"http", "127.0.0.1", port};
    ClientConfig::Install(config);
  }
  // Frames of game time, a real millisecond apart, so loopback replies come in.
  bool FramesUntil(const std::function<bool()>& done) {
    // A condition that already holds steps no frame. Otherwise the wait ends after 5000 frames, at
    // least five real seconds, and done is asked once more for the result, so it must bear
    // repeated calls.
    for (int i = 0; i < 5000 && !done(); ++i) {
      StepFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  [[nodiscard]] static std::vector<std::string> KeptOrders() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }

  testsupport::ArchiveFolder archive_ {"store-pay-faults"};
  testsupport::RequestsByType requests_;
};

TEST_P(StorePayFaultTest, ThePlayerSeesNothingWasPaidAndTheKeptPurchaseStays) {
  const StorePayFault& fault = GetParam();
  ASSERT_TRUE(PendingPurchase::Keep(kStoreKeptEarlier));
  // Started only for the row that cuts the reply; declared out here so that it outlives the
  // payment.
  std::unique_ptr<ClosingServer> closing;
  accounttest::AccountTestServer store;
  if (fault.closeMidReply) {
    closing = std::make_unique<ClosingServer>();
    UseStoreAt(closing->Port());
  } else {
    store.Script(DesktopTestStore::kPayPath, {fault.reply});
    UseStoreAt(store.Port());
  }
  GameSDK::AndroidSdkPay("1", "60元宝", "60元宝", 6.0f, "1", "ORD-7", kStoreRoleId);
  // The clock moves only once the store holds the request, so the time limit runs out on a payment
  // under way.
  if (fault.reply.stall) {
    ASSERT_TRUE(FramesUntil([&] { return store.Stalled() > 0; }));
    // Past the payment's time limit on the client's clock.
    Seconds(DesktopTestStore::kTimeoutSeconds + 1);
  }
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); })) << "the player is shown nothing";
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, fault.shown);
  EXPECT_TRUE(requests_.sent.empty()) << "nothing paid is reported";
  // One comparison covers both faults: a kept "ORD-7" would add an entry, a lost "order-1" would
  // leave none.
  EXPECT_EQ(KeptOrders(), std::vector<std::string> {"order-1"}) << "the order is kept, or the earlier one lost";
  EXPECT_EQ(PendingPurchase::ReadStored().front().receipt, "receipt-1");
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow)) << "the busy overlay stays";
}

// The row's name becomes the test name's suffix, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, StorePayFaultTest, ::testing::ValuesIn(kStorePayFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
