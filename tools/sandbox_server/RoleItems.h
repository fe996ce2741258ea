#pragma once

#include <cstdint>
#include <vector>

#include "platform/Result.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Item.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// Using and selling items from the bag, and giving up a buff, as changes
// of the role. Each is checked whole before anything changes, so a refused
// request leaves the role as it was. Pure over the role and the sample
// world; the game server's thread (inside RoleBook::Update).

// A use's reply and the buffs it started or lengthened, sent before it.
struct ItemUse {
  com::halcyon::protomsg::SCItemUse reply;
  std::vector<com::halcyon::protomsg::BuffPB> buffs;
};
// A consumable stack (stack id = table id) gives what its row says one use
// gives, an equipment chest shows a piece (not kept, as fight rewards
// are), and a buff item starts or lengthens its buff: ten uses (a monster
// of a won fight each) an item of the counted buffs 9 to 14, half an hour
// an item of the others. An item of
// argument 3 needs the level its second argument names. Experience given
// goes to the role's level (rewards), not into a stack of the bag.
[[nodiscard]] platform::Result<ItemUse> UseItem(Role& role, const SampleWorld& world,
                                                const com::halcyon::protomsg::CSItemUse& request, int64_t now,
                                                StackChanges& changes, RewardBatch& rewards);
// Any other stack whose row names a price sells for it, unit by unit; each
// stack is named once and held in the count named.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCItemSell> SellItems(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSItemSell& request, StackChanges& changes);
// A running buff stops.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCBuffDelete> DropBuff(Role& role, int32_t buffId);
// The monsters of a won fight spend the uses of the buffs counted in uses
// (a use lasts one monster); a buff left with none and no end time stops.
// The buffs changed, as the client will then hold them (none left: 0).
[[nodiscard]] std::vector<com::halcyon::protomsg::BuffPB> SpendBuffUses(Role& role, int64_t monsters);

}  // namespace sandbox
