#include <cstdint>
#include <map>
#include <string>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kGold = 100002;

class SandboxChargeTest : public GameServerFixture {
 protected:
  // Orders the offer (its charge id is its product id in the sample
  // tables) and returns the order id.
  std::string Order(int32_t chargeId, int32_t shopId, int32_t callId) {
    pb::CSChargeOrder order;
    order.set_chargeid(chargeId);
    order.set_shopid(shopId);
    order.set_callid(callId);
    EXPECT_TRUE(probe_->Send(pb::CS_CHARGE_ORDER, order));
    const auto reply = probe_->Expect<pb::SCChargeOrder>(pb::SC_CHARGE_ORDER);
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->chargeid(), chargeId);
    EXPECT_EQ(reply->shopid(), shopId);
    EXPECT_EQ(reply->callid(), callId);
    return reply->orderid();
  }
  void Report(const std::string& orderId, const std::string& receipt) {
    pb::CSChargeSuccess report;
    report.set_orderid(orderId);
    report.set_receipt(receipt);
    report.set_transactionid("tx");
    ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_SUCCESS, report));
  }
  void ExpectCode(int32_t code) {
    const auto reply = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id(), code);
  }
  int64_t Held(int32_t csvId) const {
    for (const pb::ItemPB& item : detail_.items()) {
      if (item.csvid() == csvId) return item.count();
    }
    return 0;
  }
};

// Only an order of this role, reported with a receipt, is confirmed, and
// only once: a report without one, of an unknown order or of one confirmed
// already is refused with the code that says so. The first purchase of a
// doubled recharge offer gives twice its ingots.
TEST_F(SandboxChargeTest, AnOrderIsConfirmedOnceAndOnlyWithAReceipt) {
  Enter();
  const int64_t gold = Held(kGold);
  const std::string orderId = Order(1, 1, 1);
  ASSERT_FALSE(orderId.empty());
  Report(orderId, "");
  ExpectCode(sandbox::kOrderCheckFailed);
  Report("SBX-unknown", "receipt");
  ExpectCode(sandbox::kUnknownOrder);

  Report(orderId, "receipt");
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, gold + 120}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::GOLD, gold + 120}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::VIP_EXP, 60}, {pb::VIP_LEVEL, 0}}));
  const auto confirmed = probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS);
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->orderid(), orderId);
  EXPECT_EQ(confirmed->chargeid(), 1);
  EXPECT_EQ(confirmed->callid(), 1);
  ASSERT_EQ(confirmed->items_size(), 1);
  EXPECT_EQ(confirmed->items(0).count(), 120);
  Report(orderId, "receipt");
  ExpectCode(sandbox::kOrderHandled);

  // The second purchase is not doubled and reaches VIP 1.
  Report(Order(1, 1, 1), "receipt-2");
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, gold + 180}}));
  ExpectProps();
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::VIP_EXP, 120}, {pb::VIP_LEVEL, 1}}));
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  // An order whose charge id is not its offer's product is refused.
  pb::CSChargeOrder wrong;
  wrong.set_chargeid(2);
  wrong.set_shopid(1);
  wrong.set_callid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_ORDER, wrong));
  ExpectPlainFailure();
}

// Packs and cards send their new state as pushes before the confirmation;
// a running card gives its reward once a day, a VIP level reached its gift
// once, the basin its seven stakes; the next snapshot holds all of it.
TEST_F(SandboxChargeTest, PurchasesLeadToPacksCardsGiftsAndTheBasinAndOutliveAReconnect) {
  Enter();
  Report(Order(11, 1001, 2), "r");
  ExpectStacks();
  ExpectProps();
  ExpectProps();
  const auto pack = probe_->Expect<pb::SCChargeBuyGift>(pb::SC_CHARGE_BUY_GIFT);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->gift().id(), 1001);
  EXPECT_EQ(pack->gift().buynum(), 1);
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  Report(Order(21, 1001, 4), "r");
  ExpectStacks();
  ExpectProps();
  EXPECT_EQ(ExpectProps()[pb::VIP_LEVEL], 1) << "36 yuan so far";
  const auto card = probe_->Expect<pb::SCChargeBuyCard>(pb::SC_CHARGE_BUY_CARD);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->card().id(), 1001);
  EXPECT_GT(card->card().buytime(), 0);
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  pb::CSChargeCardReceive receive;
  receive.set_shopid(1001);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_CARD_RECEIVE, receive));
  ExpectStacks();
  ExpectProps();
  const auto reward = probe_->Expect<pb::SCChargeCardReceive>(pb::SC_CHARGE_CARD_RECEIVE);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->card().id(), 1001);
  EXPECT_GT(reward->card().receivetime(), 0);
  ASSERT_EQ(reward->items_size(), 1);
  EXPECT_EQ(reward->items(0).count(), 100);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_CARD_RECEIVE, receive));
  ExpectPlainFailure();

  pb::CSVipGift gift;
  gift.set_vipgiftid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectStacks();
  ExpectProps();
  const auto claimed = probe_->Expect<pb::SCVipGift>(pb::SC_VIP_GIFT);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->vipgiftid(), 1);
  EXPECT_EQ(claimed->items_size(), 2);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectPlainFailure();
  gift.set_vipgiftid(2);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectPlainFailure();

  for (int use = 1; use <= 7; ++use) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(probe_->Send(pb::CS_ACTIVITY_BASIN, pb::CSActivityBasin()));
    ExpectStacks();
    ExpectProps();
    EXPECT_EQ(ExpectProps()[pb::BASIN_NUM], use);
    const auto won = probe_->Expect<pb::SCActivityBasin>(pb::SC_ACTIVITY_BASIN);
    ASSERT_TRUE(won);
    EXPECT_GT(won->gold(), 0);
  }
  ASSERT_TRUE(probe_->Send(pb::CS_ACTIVITY_BASIN, pb::CSActivityBasin()));
  ExpectPlainFailure();

  Enter();
  EXPECT_EQ(detail_.chargegifts_size(), 1);
  ASSERT_EQ(detail_.cards_size(), 1);
  EXPECT_GT(detail_.cards(0).receivetime(), 0);
  EXPECT_EQ(detail_.vipgiftids_size(), 1);
  std::map<int, int64_t> props;
  for (const pb::HumanPropLongPB& prop : detail_.longprops()) props[prop.type()] = prop.value();
  EXPECT_EQ(props[pb::VIP_LEVEL], 1);
  EXPECT_EQ(props[pb::VIP_EXP], 360);
  EXPECT_EQ(props[pb::BASIN_NUM], 7);
}

}  // namespace
}  // namespace e2e
