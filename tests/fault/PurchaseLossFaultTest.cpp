// The game server lost between a payment and its confirmation, through the
// client's real boot on the local test servers: the player orders the first
// recharge offer, and while the test store pays it the game server dies (and
// comes back) or closes the connection on its own. The player sees the
// reconnect prompt; the paid purchase stays kept while it is unconfirmed, and
// once the main screen shows again it is offered, reported and confirmed
// once, the ingots given once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameService.h"
#include "app/Localization.h"
#include "data/records/PendingPurchase.h"
#include "e2e/ClientFixture.h"
#include "e2e/TransportFixture.h"
#include "net/NetAPI.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

// The first recharge offer: 6 yuan for 60 ingots, doubled the first time.
constexpr int32_t kOffer = 1;
constexpr int32_t kRechargeCall = 1;
constexpr int64_t kFirstIngots = 120;

struct PurchaseLoss {
  const char* name;
  // The game server dies and comes back; else it closes the connection.
  bool dies;
};

void PrintTo(const PurchaseLoss& loss, std::ostream* out) { *out << loss.name; }

const PurchaseLoss kPurchaseLosses[] = {
    {"GameServerDiesWhileTheStorePays", true},
    {"GameServerClosesTheConnectionWhileTheStorePays", false},
};

class PurchaseLossFaultTest : public e2e::BootedClientTest, public ::testing::WithParamInterface<PurchaseLoss> {
 protected:
  [[nodiscard]] static std::vector<std::string> KeptOrders() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }
  // The orders the server made for the player and has not confirmed.
  [[nodiscard]] std::vector<std::string> OpenOrders() {
    std::vector<std::string> open;
    const std::optional<sandbox::Role> role = server_->Roles().Find(userId_);
    if (!role) return open;
    for (const auto& [orderId, order] : role->charge.orders) {
      if (!order.confirmed) open.push_back(orderId);
    }
    return open;
  }
  [[nodiscard]] static bool PopupOf(ePopupType type) { return Popup() && Popup()->State().popupType == type; }
};

TEST_P(PurchaseLossFaultTest, ThePaidPurchaseIsKeptAndConfirmedOnceAfterTheReconnect) {
  const PurchaseLoss& loss = GetParam();
  secrets_.AddSecret(server_->StoreSecret());
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const int64_t gold = DataManager::Get<UserInfoData>()->gold;

  NetAPI::ChargeOrder(kOffer, kOffer, kRechargeCall);
  ASSERT_TRUE(FramesUntil([this] { return OpenOrders().size() == 1; })) << "no order";
  const std::string order = OpenOrders()[0];
  // Lost before the client, which runs no frame meanwhile, can report the
  // payment.
  if (loss.dies) {
    server_.StopGameServer();
  } else {
    server_->Game().SetIdleLimit(std::chrono::milliseconds(0));
    ASSERT_TRUE(e2e::Eventually([this] { return server_->Game().Idle() > 0; })) << "the connection stays";
    server_->Game().SetIdleLimit(sandbox::GameService::kIdleLimit);
  }

  const std::string prompt = Localization::GetText(NetManager::kReconnectTextId, "");
  ASSERT_TRUE(FramesUntil([&] { return PopupText("TwoBtnDesc") == prompt; }, 60 * 1000)) << "no reconnect prompt";
  EXPECT_EQ(KeptOrders(), std::vector<std::string> {order}) << "the paid purchase is not kept";
  EXPECT_EQ(OpenOrders(), std::vector<std::string> {order}) << "confirmed without its report";
  Shot(std::string("fault_purchase_") + loss.name);
  if (loss.dies) server_.RestartGameServer();
  ASSERT_FALSE(HasFatalFailure());
  TapOnTop(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([&] {
    const NetManager* net = NetManager::Instance();
    return net && net->Flag() == NetWorkFlag::CONN_SUCCEED && PopupText("TwoBtnDesc").empty();
  })) << "the reconnect did not take";
  UntilNothingWaits();
  EXPECT_EQ(KeptOrders(), std::vector<std::string> {order});

  // The main screen shown again offers the purchase; its OK reports it.
  Windows().CloseWindow(WindowID::MainWindow);
  Windows().OpenWindow(WindowID::MainWindow);
  ASSERT_TRUE(FramesUntil([] { return PopupOf(ePopupType::OneBtnText); })) << "the purchase is not offered";
  Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([] { return PopupOf(ePopupType::GetProp); })) << "no confirmation";
  Settle();
  EXPECT_TRUE(KeptOrders().empty()) << "the confirmation ends the record";
  EXPECT_TRUE(OpenOrders().empty());
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold + kFirstIngots) << "the ingots given once";
  EXPECT_EQ(requests_.Bodies(pb::CS_CHARGE_SUCCESS).size(), 2u) << "reported on the lost connection and once again";
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, PurchaseLossFaultTest, ::testing::ValuesIn(kPurchaseLosses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
