#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Stage.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The abyss tower as changes of the role: one fight a layer while the run
// lives; a lost fight ends the run unless it is revived (constant 7
// revives, each 10 gold more than the last); a reset starts a new run for
// gold a few times a day (constant 8, one more while the month card runs,
// one while the year card runs, and what the running activity adds); a
// sweep clears at once the layers from the next one to six below the best
// layer ever cleared. Each is checked whole before anything changes, so a
// refused request leaves the role as it was. Pure over the role and the
// sample world; the game server's thread (inside RoleBook::Update).

// The fight begun is kept under the token the end report must bring back.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageAbyssBegin> BeginAbyss(Role& role,
                                                                                   const SampleWorld& world,
                                                                                   int32_t stageId, int64_t token);
// A won layer gives its drop, and its clear bonus the first time.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageAbyssEnd> EndAbyss(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageAbyssEnd& report,
    RewardBatch& rewards);
// The lost fight goes on: the battle replays it with the same token.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageAbyssRevive> ReviveAbyss(Role& role,
                                                                                     const SampleWorld& world,
                                                                                     StackChanges& changes);
// One view per item, however many layers gave it.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageAbyssSweep> SweepAbyss(Role& role,
                                                                                   const SampleWorld& world,
                                                                                   RewardBatch& rewards);
// The price is the reset cost of every layer up to the last cleared, or 50
// before the first.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageAbyssReset> ResetAbyss(Role& role,
                                                                                   const SampleWorld& world,
                                                                                   int64_t now,
                                                                                   StackChanges& changes);

}  // namespace sandbox
