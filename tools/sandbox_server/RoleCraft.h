#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// Synthesis and smelting as changes of the role. Each is checked whole
// before anything changes, so a refused request leaves the role as it was.
// Pure over the role and the sample world; the game server's thread (inside
// RoleBook::Update).

// A synthesis's reply and the pieces it made, sent before it.
struct Synthesis {
  com::halcyon::protomsg::SCItemSynthesis reply;
  com::halcyon::protomsg::SCEquipUpdate pieces;
};
// A synthesis pays a recipe's materials and price per unit and gives its
// product (equipment one unit at a time, at most kMostSynthesised units).
inline constexpr int32_t kMostSynthesised = 9999999;
[[nodiscard]] platform::Result<Synthesis> Synthesise(Role& role, const SampleWorld& world,
                                                     const com::halcyon::protomsg::CSItemSynthesis& request,
                                                     StackChanges& changes);

// A smelt's reply and the pieces it took and gave, sent before it.
struct Smelting {
  com::halcyon::protomsg::SCItemSmelt reply;
  com::halcyon::protomsg::SCEquipRemove removed;
  com::halcyon::protomsg::SCEquipUpdate given;
};
// A smelt takes the staked material stacks (type 2), or one to five
// unlocked top-quality pieces in no loadout and at most ten levels below
// the role (type 0), and their coin; the rate is the client's (the
// materials' shares, at most 100, or 20 a piece) and the role's smelts
// take the rolled outcomes in turn. A success gives the first staked
// material's two items, or a new product piece.
[[nodiscard]] platform::Result<Smelting> Smelt(Role& role, const SampleWorld& world,
                                               const com::halcyon::protomsg::CSItemSmelt& request,
                                               StackChanges& changes);

}  // namespace sandbox
