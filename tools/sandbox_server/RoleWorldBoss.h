#pragma once

#include <cstdint>
#include <optional>

#include "platform/Result.h"
#include "proto/client/WorldBoss.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// The world boss as one role meets it in a world of its own, as changes of
// the role: the role's damage is the whole ranking, and the boss opens for
// half an hour from the role's first look, at the same hours each day
// after; until the next period opens the last one's boss and damage are
// shown, and the boss is whole again when it opens. The fight is reported
// turn by turn. Each is checked whole before anything changes, so a refused
// request leaves the role as it was. Pure over the role and the sample
// world; the game server's thread (inside RoleBook::Update).

[[nodiscard]] com::halcyon::protomsg::SCWorldBossPanel WorldBossPanel(Role& role, const SampleWorld& world,
                                                                      int64_t now);
// Clearing a running cooldown costs constant 25's gold (30 without it),
// refused with the no-gold text; without a cooldown it costs nothing.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCWorldBossCleanCd> CleanWorldBossCd(Role& role,
                                                                                          const SampleWorld& world,
                                                                                          int64_t now,
                                                                                          StackChanges& changes);
// A fight opens while the period is open, the boss stands and no cooldown
// runs.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCWorldBossFightPanel> OpenWorldBossFight(
    Role& role, const SampleWorld& world, int64_t now);

// A turn's answer and, when the boss fell or the period ran out, the end
// push that follows it.
struct WorldBossTurn {
  com::halcyon::protomsg::SCWorldBossFight reply;
  std::optional<com::halcyon::protomsg::SCWorldBossEnd> end;
};
// The damage is bounded by the boss's HP; a turn in which the hero fell
// ends the fight and starts the challenge cooldown.
[[nodiscard]] platform::Result<WorldBossTurn> FightWorldBoss(Role& role,
                                                             const com::halcyon::protomsg::CSWorldBossFight& turn,
                                                             int64_t now);
// A revive, for constant 21's gold, up to constant 20 a period (6 without
// it), while the period lasts; otherwise the reply's code refuses it.
[[nodiscard]] com::halcyon::protomsg::SCWorldBossRevive ReviveWorldBoss(Role& role, const SampleWorld& world,
                                                                        int64_t now, StackChanges& changes);

}  // namespace sandbox
