// The dungeons of the game server: an entry is open to the player's level
// range once its unlock stage is cleared, costs its tickets when it begins
// and counts against the daily entries of the daily kind; a won fight gives
// the dungeon's drop and marks it cleared.

#include <algorithm>
#include <limits>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "RoleQuests.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "platform/SecureRandom.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kAdventureKind = 1;
constexpr int32_t kFirstKind = 2;
constexpr int32_t kDailyKind = 4;
constexpr int32_t kDailyEntriesConstant = 9;

// Why the role may not enter the dungeon now, or empty.
std::string EntryRefusal(const SampleWorld& world, const Role& role, const PlayStage& dungeon) {
  const std::vector<int32_t>& range = dungeon.entrylevel;
  if (range.size() >= 2 && (role.level < range[0] || role.level > range[1])) return "outside the level range";
  const AdventureStage* unlock = dungeon.unlockstage > 0 ? world.Stage(dungeon.unlockstage) : nullptr;
  const int32_t unlockKind = unlock ? unlock->type : 0;
  if (unlockKind == kAdventureKind && role.clearedStage < dungeon.unlockstage) return "locked";
  if (unlockKind >= kFirstKind && unlockKind <= kDailyKind) {
    const auto cleared = role.plays.dungeons.find(unlockKind);
    const bool listed = cleared != role.plays.dungeons.end() &&
                        std::ranges::find(cleared->second.stageIds, dungeon.unlockstage) != cleared->second.stageIds.end();
    if (!listed) return "locked";
  }
  if (dungeon.type == kDailyKind) {
    const std::optional<int32_t> limit = world.plays.Constant(kDailyEntriesConstant);
    const auto used = role.plays.dungeons.find(kDailyKind);
    if (!limit || (used != role.plays.dungeons.end() && used->second.num >= *limit)) return "no entry left today";
  }
  if (dungeon.cost.size() < 2) return "the dungeon has no ticket";
  if (Held(role, dungeon.cost[0]) < dungeon.cost[1]) return "not enough tickets";
  return "";
}

Status BeginDungeon(GameState& state, const GameRequest& request) {
  pb::CSStageDungeonBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const PlayStage* dungeon = state.world.plays.Stage(begin.stageid());
  if (!dungeon || dungeon->type < kFirstKind || dungeon->type > kDailyKind) {
    return Status::Fail("no dungeon " + std::to_string(begin.stageid()));
  }
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Status::Fail("no fight token: " + code.Error());
  StackChanges changes;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    refusal = EntryRefusal(state.world, role, *dungeon);
    if (!refusal.empty()) return;
    changes.Add(role, dungeon->cost[0], -dungeon->cost[1]);
    ++role.plays.dungeons[dungeon->type].num;
    role.fight = PendingFight {dungeon->id, 0, 1, code.Value(), dungeon->type};
  });
  if (!refusal.empty()) return Status::Fail("dungeon " + std::to_string(dungeon->id) + ": " + refusal);
  pb::SCStageDungeonBegin reply;
  reply.set_stageid(dungeon->id);
  reply.set_times(1);
  reply.set_randomcode(code.Value());
  changes.Send(request.connection);
  request.connection.Send(pb::SC_STAGE_DUNGEON_BEGIN, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " began dungeon " +
                                std::to_string(dungeon->id));
  return Status::Ok();
}

Status EndDungeon(GameState& state, const GameRequest& request) {
  pb::CSStageDungeonEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  const PlayStage* dungeon = state.world.plays.Stage(end.stageid());
  pb::SCStageDungeonEnd reply;
  RewardBatch rewards(state.world);
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const bool begun = role.fight && dungeon && role.fight->kind == dungeon->type &&
                       role.fight->stageId == end.stageid() && role.fight->randomCode == end.randomcode();
    if (!begun) {
      refusal = "no dungeon fight begun with that stage and token";
      return;
    }
    role.fight.reset();
    RoleDungeon& counters = role.plays.dungeons[dungeon->type];
    if (end.result()) {
      if (std::ranges::find(counters.stageIds, dungeon->id) == counters.stageIds.end()) {
        counters.stageIds.push_back(dungeon->id);
      }
      rewards.Grant(role, dungeon->unchangeddrop, reply.mutable_views());
      CountDeeds(state.world, role, KillsOf(state.world, dungeon->id, 1));
    }
    pb::DungeonPB* record = reply.mutable_dungeon();
    record->set_type(static_cast<pb::EStageType>(dungeon->type));
    record->set_num(counters.num);
    for (int32_t stageId : counters.stageIds) record->add_stageids(stageId);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  reply.set_stageid(end.stageid());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_DUNGEON_END, reply);
  rewards.Send(request.connection);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " ended dungeon " +
                                std::to_string(end.stageid()) + (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

}  // namespace

void AddDungeonHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_DUNGEON_BEGIN, BeginDungeon);
  registry.Add(pb::CS_STAGE_DUNGEON_END, EndDungeon);
}

}  // namespace sandbox
