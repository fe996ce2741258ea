#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/HumanProp.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// What purchases lead to, as changes of the role: a VIP level's gift and
// its wing, each taken once per level reached; a running card's daily
// reward, once a calendar day (GameDays.h); and the gold basin, seven
// stakes a game day. Each is checked whole before anything changes, so a
// refused request leaves the role as it was. Pure over the role and the
// sample world; the game server's thread (inside RoleBook::Update).

[[nodiscard]] platform::Result<com::halcyon::protomsg::SCVipGift> ClaimVipGift(Role& role, const SampleWorld& world,
                                                                             int32_t vipLevel, RewardBatch& rewards);
// The card's reward, with the card as it now is.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCChargeCardReceive> ReceiveCardReward(
    Role& role, const SampleWorld& world, int32_t shopId, int64_t now, RewardBatch& rewards);

// A stake's reply and the uses of the day, sent before it.
struct BasinStake {
  com::halcyon::protomsg::SCActivityBasin reply;
  com::halcyon::protomsg::SCHumanPropLongUpdate uses;
};
// A stake pays its roll's cost in ingots and wins a sum within the roll's
// range; the win is the same for the same role and use, so a run can be
// replayed.
[[nodiscard]] platform::Result<BasinStake> RollBasin(Role& role, const SampleWorld& world, StackChanges& changes);

// The wing of a VIP level (the level's place among the wings of the
// equipment table) joins the role's equipment as a new piece. The tables
// name no price for it, so taking it costs nothing.
struct WingTaken {
  com::halcyon::protomsg::SCEquipUpdate pieces;
  com::halcyon::protomsg::SCChargeBuyWing reply;
};
[[nodiscard]] platform::Result<WingTaken> TakeVipWing(Role& role, const SampleWorld& world, int32_t vipLevel);

}  // namespace sandbox
