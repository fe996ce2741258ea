/*
 * Turns what a role bought or reached into goods. A request is checked against the role and the
 * world's tables first, and then the use is marked in the role and the goods are given; later
 * requests are checked against those marks. Gifts and card rewards go through the reward batch,
 * basin ingots through the stack changes, and a wing goes straight into the role's equipment.
 */
#include "RoleChargeRewards.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameDays.h"
#include "PropUpdate.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kIngot = 100002;
constexpr int32_t kCardCall = 4;

std::string VipNamed(int32_t level) { return "VIP level " + std::to_string(level); }

}  // namespace

Result<pb::SCVipGift> ClaimVipGift(Role& role, const SampleWorld& world, int32_t vipLevel, RewardBatch& rewards) {
  using Reply = Result<pb::SCVipGift>;
  std::vector<int32_t>& claimed = role.charge.vipGiftIds;
  if (vipLevel < 1 || vipLevel > role.vipLevel) return Reply::Fail(VipNamed(vipLevel) + " is not reached");
  if (std::find(claimed.begin(), claimed.end(), vipLevel) != claimed.end()) {
    return Reply::Fail("the gift of " + VipNamed(vipLevel) + " is claimed");
  }
  const auto gift = world.charge.VipGift(vipLevel);
  // Refused before the level is recorded, so a level without a gift is not used up.
  if (gift.empty()) return Reply::Fail(VipNamed(vipLevel) + " has no gift");
  claimed.push_back(vipLevel);
  pb::SCVipGift reply;
  reply.set_vipgiftid(vipLevel);
  rewards.Grant(role, gift, reply.mutable_items());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCChargeCardReceive> ReceiveCardReward(Role& role, const SampleWorld& world, int32_t shopId, int64_t now,
                                                  RewardBatch& rewards) {
  using Reply = Result<pb::SCChargeCardReceive>;
  const ChargeOfferFacts* offer = world.charge.Offer(kCardCall, shopId);
  if (!offer) return Reply::Fail("no card " + std::to_string(shopId));
  const std::string named = "card " + std::to_string(offer->id);
  if (!role.charge.CardRuns(offer->id, offer->days, now)) return Reply::Fail(named + " is not running");
  // CardRuns was true, so the card is in the map and at() cannot throw.
  RoleCard& card = role.charge.cards.at(offer->id);
  // Zero stands for no reward yet and must not be read as a time on some calendar day. Days are
  // compared, not 24 hours, so a reward taken late one evening does not hold back the next
  // morning's.
  if (card.receiveTime != 0 && CalendarDay(card.receiveTime) == CalendarDay(now)) {
    return Reply::Fail(named + " gave its reward today");
  }
  card.receiveTime = now;
  pb::SCChargeCardReceive reply;
  reply.set_shopid(offer->id);
  *reply.mutable_card() = RoleCharge::CardMessage(offer->id, card);
  rewards.Grant(role, offer->gift, reply.mutable_items());
  return Reply::Ok(std::move(reply));
}

Result<BasinStake> RollBasin(Role& role, const SampleWorld& world, StackChanges& changes) {
  using Reply = Result<BasinStake>;
  const int32_t used = role.charge.basinNum;
  // The row is looked up by the number of the coming use, so with 0 used this asks for stake 1.
  const BasinRoll* stake = world.charge.Basin(used + 1);
  if (used >= ChargeCatalog::kBasinUses || !stake) return Reply::Fail("no basin use left");
  // The whole cost must be held, although only the difference between win and cost is booked
  // below.
  if (Held(role, kIngot) < stake->cost) {
    return Reply::Fail("not enough ingots for the stake of " + std::to_string(stake->cost));
  }
  // Both ends of the range can be won, hence the + 1; the floor of 1 keeps the remainder below
  // from dividing by zero.
  const int64_t span = std::max(stake->upper - stake->lower + 1, 1);
  // With a range of 100 to 109, role id 1234 and 2 uses, 1236 % 10 is 6 and the win is 106.
  const auto win = static_cast<int32_t>(stake->lower + (role.roleId + used) % span);
  changes.Add(role, kIngot, win - stake->cost);
  role.charge.basinNum = used + 1;
  BasinStake outcome;
  outcome.uses = PropUpdate({{pb::BASIN_NUM, role.charge.basinNum}});
  outcome.reply.set_gold(win);
  return Reply::Ok(std::move(outcome));
}

Result<WingTaken> TakeVipWing(Role& role, const SampleWorld& world, int32_t vipLevel) {
  using Reply = Result<WingTaken>;
  const std::vector<int32_t>& wings = world.wingIds;
  if (vipLevel < 1 || vipLevel > static_cast<int32_t>(wings.size())) return Reply::Fail(VipNamed(vipLevel) + " has no wing");
  if (role.vipLevel < vipLevel) return Reply::Fail("the role is below " + VipNamed(vipLevel));
  if (role.vipWings.contains(vipLevel)) return Reply::Fail("the wing of " + VipNamed(vipLevel) + " was taken");
  // Level 1 takes the first wing; the range check above keeps the index valid.
  const int32_t wingId = wings[static_cast<std::size_t>(vipLevel - 1)];
  std::optional<pb::EquipPB> piece = GivePiece(role.equipment, world, wingId);
  if (!piece) return Reply::Fail("no equipment row " + std::to_string(wingId));
  // Marked only once the piece exists, so a missing equipment row leaves the wing still to be
  // taken.
  role.vipWings.insert(vipLevel);
  WingTaken taken;
  pb::ItemView* view = taken.reply.add_items();
  // The view is filled before the piece is moved into the update below, after which its contents
  // can no longer be relied on.
  view->set_csvid(piece->csvid());
  view->set_level(piece->level());
  view->set_quality(piece->quality());
  *taken.pieces.add_equip() = *std::move(piece);
  return Reply::Ok(std::move(taken));
}

}  // namespace sandbox
