#pragma once

#include <cstdint>
#include <optional>

#include "platform/Result.h"
#include "proto/client/WildBoss.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The wild bosses as one role meets them in a world of its own, as changes
// of the role: a boss the role kills is dead for its revive time, a fight
// lost holds the role off for the boss's cooldown, a new boss takes a
// ticket (constant 28 free a day, and those bought), and the killer
// receives the boss's certain drops with the end push. A refusal the
// player reads names its text (RefusedWith). Each is checked whole before
// anything changes, so a refused request leaves the role as it was (a boss
// whose revive time passed is whole again whenever it is looked at). Pure
// over the role and the sample world; the game server's thread (inside
// RoleBook::Update).

[[nodiscard]] com::halcyon::protomsg::SCWildBossPanel WildBossPanel(Role& role, const SampleWorld& world,
                                                                    int64_t now);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCWildBossOne> WildBossOne(Role& role,
                                                                                const SampleWorld& world,
                                                                                int32_t bossId, int64_t now);

// An attack's opening and the tickets used, when it took one.
struct WildBossChallenge {
  com::halcyon::protomsg::SCWildBossAttackPanel reply;
  std::optional<int32_t> challengesUsed;
};
[[nodiscard]] platform::Result<WildBossChallenge> ChallengeWildBoss(Role& role, const SampleWorld& world,
                                                                    int32_t bossId, int64_t now);

// A turn's answer and, when the boss fell, the end push with its drops.
struct WildBossTurn {
  com::halcyon::protomsg::SCWildBossAttack reply;
  std::optional<com::halcyon::protomsg::SCWildBossEnd> end;
};
// The damage is bounded by the boss's HP; a turn in which the hero fell
// ends the fight and starts the boss's cooldown for the role.
[[nodiscard]] platform::Result<WildBossTurn> AttackWildBoss(Role& role, const SampleWorld& world,
                                                            const com::halcyon::protomsg::CSWildBossAttack& turn,
                                                            int64_t now, RewardBatch& rewards);

// A ticket for constant 30's gold (20 without it), up to constant 29 a day
// (15 without it) and what the VIP level adds; the tickets bought.
[[nodiscard]] platform::Result<int32_t> BuyWildBossTicket(Role& role, const SampleWorld& world,
                                                          StackChanges& changes);

// The role's damage to the boss as its ranking, and the times it killed it.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCWildBossRank> WildBossRanking(Role& role,
                                                                                     const SampleWorld& world,
                                                                                     int32_t bossId);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCWildBossKilled> WildBossKills(Role& role,
                                                                                     const SampleWorld& world,
                                                                                     int32_t bossId);

}  // namespace sandbox
