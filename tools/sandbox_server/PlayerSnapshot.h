#pragma once

#include "proto/client/Human.pb.h"

namespace sandbox {

class SampleWorld;
struct Role;

// The whole-state snapshot the game server sends after entering the game:
// the role, its properties, stacks and buffs, today's limited shop
// purchases, its equipment and loadouts, its skins and alchemy, the
// adventure progress, its pets and pet teams and the daily tasks, all rows of
// the sample tables. Pure; any thread.
[[nodiscard]] com::halcyon::protomsg::SCHumanDetailInfo BuildDetailInfo(const SampleWorld& world, const Role& role);

}  // namespace sandbox
