/*
 * Bounds a role's unpaid orders, decides whether a bought card still runs, and copies the purchase
 * state into the messages a client reads. Card expiry is worked out from the stored purchase time
 * at each question, so nothing here has to remove a card when it ends.
 */
#include "RoleCharge.h"

#include "GameDays.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

void AddProp(pb::SCHumanDetailInfo& info, pb::EHumanPropLong type, int64_t value) {
  pb::HumanPropLongPB* prop = info.add_longprops();
  prop->set_type(type);
  prop->set_value(value);
}

}  // namespace

void RoleCharge::Open(const std::string& orderId, const RoleOrder& order) {
  std::size_t open = 0;
  auto oldest = orders.end();
  for (auto it = orders.begin(); it != orders.end(); ++it) {
    if (it->second.confirmed) continue;
    ++open;
    if (oldest == orders.end() || it->second.number < oldest->second.number) oldest = it;
  }
  // At least one open order was counted here, so oldest is a real entry. With 32 open the
  // lowest-numbered one goes, and a new id brings the count back to 32.
  if (open >= kMostOpenOrders) orders.erase(oldest);
  orders[orderId] = order;
}

pb::ChargeCard RoleCharge::CardMessage(int32_t id, const RoleCard& card) {
  pb::ChargeCard message;
  message.set_id(id);
  message.set_buytime(card.buyTime);
  message.set_receivetime(card.receiveTime);
  return message;
}

bool RoleCharge::CardRuns(int32_t id, int32_t days, int64_t now) const {
  const auto found = cards.find(id);
  // Day numbers are compared, not seconds: a 30-day card bought on day 100, at whatever hour, runs
  // through day 129 and is over on day 130.
  return found != cards.end() && CalendarDay(now) < CalendarDay(found->second.buyTime) + days;
}

void RoleCharge::AddTo(pb::SCHumanDetailInfo& info) const {
  for (int32_t id : chargeIds) info.add_chargeids(id);
  for (int32_t id : vipGiftIds) info.add_vipgiftids(id);
  for (const auto& [id, count] : gifts) {
    pb::ChargeGift* gift = info.add_chargegifts();
    gift->set_id(id);
    gift->set_buynum(count);
  }
  for (const auto& [id, count] : giftsIndefinite) {
    pb::ChargeGiftIndefinite* gift = info.add_chargegiftsindefinite();
    gift->set_id(id);
    gift->set_buynum(count);
  }
  for (const auto& [id, card] : cards) *info.add_cards() = CardMessage(id, card);
  AddProp(info, pb::VIP_EXP, vipExp);
  AddProp(info, pb::BASIN_NUM, basinNum);
}

}  // namespace sandbox
