// The platform SDK's pay answers and the store's purchase answers failing,
// coming twice, or coming late (after the player has left the role), on a
// channel whose client reports its own payments. Each row says what the
// player sees and which orders wait to be confirmed afterwards; a purchase
// kept before the fault is never lost, and a paid order is kept once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "app/ObserverToken.h"
#include "data/records/PendingPurchase.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "net/NetAPI.h"
#include "net/PurchaseReports.h"
#include "proto/client/Charge.pb.h"
#include "screens/LumenSDKListener.h"
#include "screens/ScreenFixture.h"
#include "support/ArchiveFolder.h"
#include "support/RequestsByType.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

// A channel whose client reports what the SDK was paid.
constexpr int32_t kReportingChannel = 6;
constexpr const char* kKeptEarlier = "f0,order-1,f2,tx-1,receipt-1";
constexpr const char* kPaidOrder = "ORD-6";
constexpr const char* kCancelledText = "支付取消";
constexpr const char* kStoreOrder = "apple,ORD-9,sku,TX-9,receipt-9";

std::string PaidAnswer() {
  return std::string(R"({"funcId":5,"ret":0,"order":")") + kPaidOrder +
         R"(","data":"{\"purchaseToken\":\"receipt-6\",\"productId\":\"com.example.idle.gold60\"}"})";
}
std::string FailedAnswer() {
  return std::string(R"({"funcId":5,"ret":1,"order":")") + kPaidOrder + R"(","data":"{\"error\":\"支付取消\"}"})";
}

// A callback of the SDK, or the player leaving the role between two.
struct Step {
  enum class Kind { Pay, Store, LeaveRole } kind;
  std::string text;
};

struct PaymentFault {
  const char* name;
  std::vector<Step> steps;
  // The popups shown, in order.
  std::vector<std::string> popups;
  // The orders waiting to be confirmed afterwards, in the file's order.
  std::vector<std::string> kept;
  // Purchase reports sent, each for one of the kept orders.
  std::size_t reports;
  // Whether the store's failure reached the recharge windows.
  bool chargeFailed;
};

void PrintTo(const PaymentFault& fault, std::ostream* out) { *out << fault.name; }

const Step kPaid {Step::Kind::Pay, PaidAnswer()};
const Step kLeave {Step::Kind::LeaveRole, ""};

const PaymentFault kPaymentFaults[] = {
    {"PayFails", {{Step::Kind::Pay, FailedAnswer()}}, {kCancelledText}, {"order-1"}, 0, false},
    // A payment that failed and was then paid: only the paid one waits.
    {"PayFailsThenSucceeds", {{Step::Kind::Pay, FailedAnswer()}, kPaid}, {kCancelledText}, {"order-1", kPaidOrder}, 1,
     false},
    // The repeat is reported again (the server settles it once) and kept once.
    {"PayRepeated", {kPaid, kPaid}, {}, {"order-1", kPaidOrder}, 2, false},
    // With no role there is no file to keep it in: reported, and the earlier
    // role's record is left alone.
    {"PayArrivesAfterTheRoleIsLeft", {kLeave, kPaid}, {}, {}, 1, false},
    {"StoreCancelled", {{Step::Kind::Store, "cancle"}}, {}, {"order-1"}, 0, true},
    {"StoreAnswerMalformed", {{Step::Kind::Store, "apple,ORD-9"}}, {}, {"order-1"}, 0, true},
    {"StoreRepeated", {{Step::Kind::Store, kStoreOrder}, {Step::Kind::Store, kStoreOrder}}, {}, {"order-1", "ORD-9"}, 2,
     false},
    {"StoreArrivesAfterTheRoleIsLeft", {kLeave, {Step::Kind::Store, kStoreOrder}}, {}, {}, 1, false},
};

class PaymentFaultTest : public screens_testing::ScreenTest, public ::testing::WithParamInterface<PaymentFault> {
 protected:
  PaymentFaultTest() : ScreenTest(kReportingChannel, "Android") {
    Placeholder(WindowID::ConnectServerWindow);
    NetAPI::SetSender(&requests_);
    PurchaseReports::Clear();
    NotifierManager::Reg<const NotifierManager::Args&>(GameChargeEvents::ChargeFail, token_,
                                                       [this](const std::string&, const NotifierManager::Args&) {
                                                         chargeFailed_ = true;
                                                         return false;
                                                       });
    EnterRole();
  }
  ~PaymentFaultTest() override {
    NetAPI::SetSender(nullptr);
    PurchaseReports::Clear();
  }

  static void EnterRole() {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 1001;
    user->userName = "buyer";
    user->age = 20;
    DataManager::AddOrUpdateSvrData(user);
  }
  [[nodiscard]] std::vector<pb::CSChargeSuccess> Reports() const {
    std::vector<pb::CSChargeSuccess> reports;
    for (const auto& request : requests_.sent) {
      if (request.type == "CSChargeSuccess") reports.push_back(requests_.Body<pb::CSChargeSuccess>(request.type, reports.size()));
    }
    return reports;
  }
  [[nodiscard]] static std::vector<std::string> KeptOrders() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }

  testsupport::ArchiveFolder archive_ {"payment-faults"};
  testsupport::RequestsByType requests_;
  ObserverToken token_;
  bool chargeFailed_ = false;
};

TEST_P(PaymentFaultTest, ThePlayerSeesTheOutcomeAndNoPaidOrderIsLost) {
  const PaymentFault& fault = GetParam();
  LumenSDKListener& listener = *GameSDK::Listener();
  ASSERT_TRUE(PendingPurchase::Keep(kKeptEarlier));
  for (const Step& step : fault.steps) {
    switch (step.kind) {
      case Step::Kind::Pay:
        listener.AndroidSDKPayCallback(step.text);
        break;
      case Step::Kind::Store:
        listener.OnIAPCallback(step.text);
        break;
      case Step::Kind::LeaveRole:
        DataManager::RemoveTable<UserInfoData>();
        break;
    }
    StepFrames(2);
  }

  std::vector<std::string> shown;
  for (const auto& popup : popups_) shown.push_back(popup.text);
  EXPECT_EQ(shown, fault.popups);
  EXPECT_EQ(chargeFailed_, fault.chargeFailed);
  const std::vector<pb::CSChargeSuccess> reports = Reports();
  EXPECT_EQ(reports.size(), fault.reports);
  for (const pb::CSChargeSuccess& report : reports) {
    EXPECT_TRUE(report.orderid() == kPaidOrder || report.orderid() == "ORD-9") << report.orderid();
  }
  EXPECT_EQ(KeptOrders(), fault.kept);
  // The first role's file still holds what it held, whatever came later.
  EnterRole();
  const std::vector<std::string> kept = KeptOrders();
  EXPECT_EQ(kept.empty() ? std::string() : kept.front(), "order-1") << "the earlier purchase was lost";
}

INSTANTIATE_TEST_SUITE_P(Faults, PaymentFaultTest, ::testing::ValuesIn(kPaymentFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
