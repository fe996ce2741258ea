// What purchases lead to: a VIP level's gift, claimed once per level
// reached; a running card's daily reward, once a calendar day (GameDays.h);
// and the gold basin, seven stakes a game day, each winning a sum within its
// roll's range.

#include <algorithm>
#include <string>

#include "GameDays.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kIngot = 100002;
Status ClaimVipGift(GameState& state, const GameRequest& request) {
  pb::CSVipGift claim;
  if (!request.Parse(claim)) return Status::Fail("body does not parse");
  const int32_t level = claim.vipgiftid();
  const auto gift = state.world.charge.VipGift(level);
  pb::SCVipGift reply;
  reply.set_vipgiftid(level);
  RewardBatch rewards(state.world);
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    std::vector<int32_t>& claimed = role.charge.vipGiftIds;
    if (level < 1 || level > role.vipLevel) {
      refusal = "VIP level " + std::to_string(level) + " is not reached";
    } else if (std::find(claimed.begin(), claimed.end(), level) != claimed.end()) {
      refusal = "the gift of VIP level " + std::to_string(level) + " is claimed";
    } else if (gift.empty()) {
      refusal = "VIP level " + std::to_string(level) + " has no gift";
    } else {
      refusal.clear();
      claimed.push_back(level);
      rewards.Grant(role, gift, reply.mutable_items());
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_VIP_GIFT, reply);
  return Status::Ok();
}

Status ReceiveCardReward(GameState& state, const GameRequest& request) {
  pb::CSChargeCardReceive receive;
  if (!request.Parse(receive)) return Status::Fail("body does not parse");
  constexpr int32_t kCardCall = 4;
  const ChargeOfferFacts* offer = state.world.charge.Offer(kCardCall, receive.shopid());
  if (!offer) return Status::Fail("no card " + std::to_string(receive.shopid()));
  const int64_t now = state.options.Now();
  pb::SCChargeCardReceive reply;
  reply.set_shopid(offer->id);
  RewardBatch rewards(state.world);
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto found = role.charge.cards.find(offer->id);
    if (!role.charge.CardRuns(offer->id, offer->days, now)) {
      refusal = "card " + std::to_string(offer->id) + " is not running";
    } else if (found->second.receiveTime != 0 && CalendarDay(found->second.receiveTime) == CalendarDay(now)) {
      refusal = "card " + std::to_string(offer->id) + " gave its reward today";
    } else {
      refusal.clear();
      found->second.receiveTime = now;
      *reply.mutable_card() = RoleCharge::CardMessage(offer->id, found->second);
      rewards.Grant(role, offer->gift, reply.mutable_items());
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_CHARGE_CARD_RECEIVE, reply);
  return Status::Ok();
}

// The win is the same for the same role and use, so a run can be replayed.
Status RollBasin(GameState& state, const GameRequest& request) {
  pb::CSActivityBasin roll;
  if (!request.Parse(roll)) return Status::Fail("body does not parse");
  StackChanges changes;
  pb::SCHumanPropLongUpdate uses;
  pb::SCActivityBasin reply;
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const int32_t used = role.charge.basinNum;
    const BasinRoll* stake = state.world.charge.Basin(used + 1);
    if (used >= ChargeCatalog::kBasinUses || !stake) {
      refusal = "no basin use left";
    } else if (Held(role, kIngot) < stake->cost) {
      refusal = "not enough ingots for the stake of " + std::to_string(stake->cost);
    } else {
      refusal.clear();
      const int64_t span = std::max(stake->upper - stake->lower + 1, 1);
      const auto win = static_cast<int32_t>(stake->lower + (role.roleId + used) % span);
      changes.Add(role, kIngot, win - stake->cost);
      role.charge.basinNum = used + 1;
      pb::HumanPropLongPB* prop = uses.add_props();
      prop->set_type(pb::BASIN_NUM);
      prop->set_value(role.charge.basinNum);
      reply.set_gold(win);
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, uses);
  request.connection.Send(pb::SC_ACTIVITY_BASIN, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " won " +
                                std::to_string(reply.gold()) + " at the basin");
  return Status::Ok();
}

}  // namespace

void AddChargeRewardHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_VIP_GIFT, ClaimVipGift);
  registry.Add(pb::CS_CHARGE_CARD_RECEIVE, ReceiveCardReward);
  registry.Add(pb::CS_ACTIVITY_BASIN, RollBasin);
}

}  // namespace sandbox
