#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Shop.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// A shop purchase as a change of the role: it pays the price from the
// player's stacks, gives the goods (stacks up to the item's holding limit;
// a row whose goods are no item is refused) and counts Type 2 rows
// against their shared daily limit, which the VIP level sets. Checked whole
// before anything changes, so a refused purchase leaves the role as it was.
// Pure over the role and the sample world; the game server's thread (inside
// RoleBook::Update).
// More than the client's own largest purchase.
inline constexpr int32_t kMostBought = 9999999;
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCShopBuy> BuyGoods(Role& role, const SampleWorld& world,
                                                                         int32_t shopId, int32_t count,
                                                                         StackChanges& changes);

}  // namespace sandbox
