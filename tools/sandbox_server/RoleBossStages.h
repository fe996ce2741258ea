#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Stage.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The demon and spread bosses' fights as changes of the role: a fight
// costs the boss row's tickets when it begins and one of the day's fights
// (the demon's limit is constant 11, the spread's constant 14, 10 without
// them); a won fight gives the row's drop. A spread boss is fought once: its
// report, won or lost, takes it away. Each is checked whole before anything
// changes, so a refused request leaves the role as it was. Pure over the
// role and the sample world; the game server's thread (inside
// RoleBook::Update).

// The fight begun is kept under the token the end report must bring back.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageDemonBegin> BeginDemon(
    Role& role, const SampleWorld& world, int32_t stageId, int64_t token, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageDemonEnd> EndDemon(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageDemonEnd& report,
    RewardBatch& rewards);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageSpreadBegin> BeginSpread(
    Role& role, const SampleWorld& world, int32_t bossId, int64_t token, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageSpreadEnd> EndSpread(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageSpreadEnd& report,
    RewardBatch& rewards);

}  // namespace sandbox
