#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Stage.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The dungeons as changes of the role: an entry is open to the player's
// level range once its unlock stage is cleared, costs its tickets when it
// begins and counts against the daily entries of the daily kind (constant
// 9); a won fight gives the dungeon's drop and marks it cleared. Each is
// checked whole before anything changes, so a refused request leaves the
// role as it was. Pure over the role and the sample world; the game
// server's thread (inside RoleBook::Update).

// The fight begun is kept under the token the end report must bring back.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageDungeonBegin> BeginDungeon(
    Role& role, const SampleWorld& world, int32_t stageId, int64_t token, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageDungeonEnd> EndDungeon(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageDungeonEnd& report,
    RewardBatch& rewards);

}  // namespace sandbox
