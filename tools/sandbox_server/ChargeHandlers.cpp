// Recharge: the three order requests make an order of an offer the tables
// hold; a purchase report confirms its order once, and only with the test
// store's receipt for it, giving the offer's rewards, VIP experience and, for packs and cards, the
// push of their new state before the confirmation itself.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StoreReceipt.h"
#include "StoreSecret.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kIngot = 100002;
// VIP experience per yuan paid.
constexpr int32_t kVipExpPerYuan = 10;

// The random end of an order id: the role's count of orders alone would
// repeat in a world started afresh, where a role counts from 1 again and a
// receipt kept from before would pay the new order of the same number.
constexpr std::size_t kOrderTagBytes = 8;

std::string Who(const GameRequest& request) { return "userId " + std::to_string(request.connection.userId); }

// Makes the order of the request's offer and answers with Reply; the wallet
// replies carry an order body of their own.
template <typename Request, typename Reply>
GameHandler MakeOrder(int32_t scId) {
  return [scId](GameState& state, const GameRequest& request) {
    Request order;
    if (!request.Parse(order)) return Status::Fail("body does not parse");
    const ChargeOfferFacts* offer = state.world.charge.Offer(order.callid(), order.shopid());
    if (!offer) {
      return Status::Fail("no offer " + std::to_string(order.shopid()) + " of call " + std::to_string(order.callid()));
    }
    if (offer->productId != order.chargeid()) return Status::Fail("the charge id is not the offer's product");
    const auto tag = RandomHex(kOrderTagBytes);
    if (!tag) return Status::Fail("no order id: " + tag.Error());
    std::string orderId;
    state.roles.Update(request.connection.userId, [&](Role& role) {
      const int32_t number = ++role.charge.ordersMade;
      orderId = "SBX" + std::to_string(role.roleId) + "-" + std::to_string(number) + "-" + tag.Value();
      role.charge.Open(orderId, {number, order.callid(), order.shopid(), order.chargeid(), false});
    });
    if (orderId.empty()) return Status::Fail("no role");
    Reply reply;
    reply.set_chargeid(order.chargeid());
    reply.set_orderid(orderId);
    if constexpr (std::is_same_v<Reply, pb::SCChargeOrder>) {
      reply.set_shopid(order.shopid());
      reply.set_callid(order.callid());
    } else {
      reply.set_body("sandbox-wallet-order=" + orderId + "&amount=" + std::to_string(offer->price));
    }
    request.connection.Send(scId, reply);
    SandboxLog::Write("game", Who(request) + " ordered offer " + std::to_string(offer->id) + " of call " +
                                  std::to_string(offer->callId) + " as " + orderId);
    return Status::Ok();
  };
}

// What a confirmed purchase sends besides its rewards.
struct Confirmation {
  explicit Confirmation(const SampleWorld& world) : rewards(world) {}
  pb::SCChargeSuccess reply;
  RewardBatch rewards;
  pb::SCHumanPropLongUpdate vip;
  std::optional<pb::SCChargeBuyGift> gift;
  std::optional<pb::SCChargeBuyGiftIndefinite> giftIndefinite;
  std::optional<pb::SCChargeBuyCard> card;
};

void AddProp(pb::SCHumanPropLongUpdate& update, pb::EHumanPropLong type, int64_t value) {
  pb::HumanPropLongPB* prop = update.add_props();
  prop->set_type(type);
  prop->set_value(value);
}

// Gives the offer to the role, inside RoleBook::Update.
void Grant(const ChargeOfferFacts& offer, const ChargeCatalog& catalog, int64_t now, Role& role, Confirmation& out) {
  RoleCharge& charge = role.charge;
  auto& items = *out.reply.mutable_items();
  switch (offer.callId) {
    case 1: {
      const bool first = std::find(charge.chargeIds.begin(), charge.chargeIds.end(), offer.productId) ==
                         charge.chargeIds.end();
      out.rewards.Grant(role, {{kIngot, offer.ingots * (first && offer.doubleFirst ? 2 : 1)}}, &items);
      if (first) charge.chargeIds.push_back(offer.productId);
      break;
    }
    case 2:
    case 3: {
      out.rewards.Grant(role, offer.gift, &items);
      const int32_t count = ++(offer.callId == 2 ? charge.gifts : charge.giftsIndefinite)[offer.id];
      if (offer.callId == 2) {
        out.gift.emplace();
        out.gift->mutable_gift()->set_id(offer.id);
        out.gift->mutable_gift()->set_buynum(count);
      } else {
        out.giftIndefinite.emplace();
        out.giftIndefinite->mutable_gift()->set_id(offer.id);
        out.giftIndefinite->mutable_gift()->set_buynum(count);
      }
      break;
    }
    default: {
      out.rewards.Grant(role, {{kIngot, offer.ingots}}, &items);
      const RoleCard& card = charge.cards[offer.id] = {now, 0};
      out.card.emplace();
      *out.card->mutable_card() = RoleCharge::CardMessage(offer.id, card);
      break;
    }
  }
  charge.vipExp += static_cast<int64_t>(offer.price) * kVipExpPerYuan;
  role.vipLevel = catalog.VipLevelFor(charge.vipExp);
  AddProp(out.vip, pb::VIP_EXP, charge.vipExp);
  AddProp(out.vip, pb::VIP_LEVEL, role.vipLevel);
}

// The item id text the payment call names for an offer: the offer's id,
// for packs and cards plus 10000 times the call id.
std::string ItemIdText(const ChargeOfferFacts& offer) {
  return std::to_string(offer.callId == 1 ? offer.id : offer.id + offer.callId * 10000);
}

// Why a receipt does not pay for this order of this role, or empty when it
// does: signed by the test store, naming the order, the role, the offer's
// item and its price.
std::string ReceiptRefusal(const GameState& state, const pb::CSChargeSuccess& report, const Role& role,
                           const ChargeOfferFacts& offer) {
  const auto facts = StoreReceipt::Verify(state.options.storeSecret, report.receipt());
  if (!facts) return "a receipt the test store did not sign";
  if (facts->orderId != report.orderid()) return "a receipt of order " + facts->orderId;
  if (facts->roleId != role.roleId) return "a receipt of roleId " + std::to_string(facts->roleId);
  if (facts->itemId != ItemIdText(offer) || facts->price != offer.price) {
    return "a receipt of " + std::to_string(facts->price) + " yuan for item " + facts->itemId;
  }
  return {};
}

// A report names an order of this role not yet confirmed and brings the
// test store's receipt for it. Anything else is refused with the text code
// that says why, which settles the report on the client: no order of this
// role by that id (another role's, or none), an order confirmed already
// (its receipt replayed), a receipt the store did not sign or that pays
// for another order, role, offer or price.
Status ConfirmPurchase(GameState& state, const GameRequest& request) {
  pb::CSChargeSuccess report;
  if (!request.Parse(report)) return Status::Fail("body does not parse");
  int32_t refusal = 0;
  std::string why;
  Confirmation out(state.world);
  const ChargeOfferFacts* offer = nullptr;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto found = role.charge.orders.find(report.orderid());
    if (found == role.charge.orders.end()) {
      refusal = kUnknownOrder;
      why = "no order of this role";
      return;
    }
    RoleOrder& order = found->second;
    if (order.confirmed) {
      refusal = kOrderHandled;
      why = "confirmed already";
      return;
    }
    offer = state.world.charge.Offer(order.callId, order.shopId);
    if (!offer) {
      refusal = kOrderCheckFailed;
      why = "its offer is gone";
      return;
    }
    if (why = ReceiptRefusal(state, report, role, *offer); !why.empty()) {
      refusal = kOrderCheckFailed;
      return;
    }
    order.confirmed = true;
    Grant(*offer, state.world.charge, state.options.Now(), role, out);
    out.reply.set_orderid(report.orderid());
    out.reply.set_chargeid(order.chargeId);
    out.reply.set_callid(order.callId);
  });
  if (refusal != 0) {
    SandboxLog::Write("game", Who(request) + " reported order " + report.orderid() + ": refused with " +
                                  std::to_string(refusal) + " (" + why + ")");
    SendTextCode(request.connection, refusal);
    return Status::Ok();
  }
  if (!offer) return Status::Fail("no role");
  out.rewards.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, out.vip);
  if (out.gift) request.connection.Send(pb::SC_CHARGE_BUY_GIFT, *out.gift);
  if (out.giftIndefinite) request.connection.Send(pb::SC_CHARGE_BUY_GIFT_INDEFINITE, *out.giftIndefinite);
  if (out.card) request.connection.Send(pb::SC_CHARGE_BUY_CARD, *out.card);
  request.connection.Send(pb::SC_CHARGE_SUCCESS, out.reply);
  SandboxLog::Write("game", Who(request) + " confirmed order " + report.orderid());
  return Status::Ok();
}

}  // namespace

void AddChargeHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_CHARGE_ORDER, MakeOrder<pb::CSChargeOrder, pb::SCChargeOrder>(pb::SC_CHARGE_ORDER));
  registry.Add(pb::CS_CHARGE_ORDER_ALIPAY,
               MakeOrder<pb::CSChargeOrderAlipay, pb::SCChargeOrderAlipay>(pb::SC_CHARGE_ORDER_ALIPAY));
  registry.Add(pb::CS_CHARGE_ORDER_WXPAY,
               MakeOrder<pb::CSChargeOrderWXpay, pb::SCChargeOrderWXpay>(pb::SC_CHARGE_ORDER_WXPAY));
  registry.Add(pb::CS_CHARGE_SUCCESS, ConfirmPurchase);
}

}  // namespace sandbox
