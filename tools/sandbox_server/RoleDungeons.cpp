/*
 * Begins and ends the dungeon fights of a role. BeginDungeon asks EntryRefusal, takes the ticket,
 * counts the entry and leaves a PendingFight in role.fight; EndDungeon accepts only a report
 * matching that fight, clears it and, on a win, grants the drop and counts the kills. Both work on
 * role.plays.dungeons, which keeps an entry count and the cleared stages for each dungeon kind.
 */
#include "RoleDungeons.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleQuests.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// Kinds 2 to 4 are the dungeons and are tested as a range, so their numbers must stay next to each
// other.
constexpr int32_t kAdventureKind = 1;
constexpr int32_t kFirstKind = 2;
constexpr int32_t kDailyKind = 4;
constexpr int32_t kDailyEntriesConstant = 9;

// Why the role may not enter the dungeon now, or empty.
std::string EntryRefusal(const SampleWorld& world, const Role& role, const PlayStage& dungeon) {
  // Both ends are allowed, and a row with fewer than two numbers sets no level limit.
  const std::vector<int32_t>& range = dungeon.entrylevel;
  if (range.size() >= 2 && (role.level < range[0] || role.level > range[1])) return "outside the level range";
  const AdventureStage* unlock = dungeon.unlockstage > 0 ? world.Stage(dungeon.unlockstage) : nullptr;
  // 0 when the dungeon names no unlock stage or the world does not know it; neither check below
  // then applies.
  const int32_t unlockKind = unlock ? unlock->type : 0;
  // Adventure progress is one number, so any later cleared stage unlocks too. Dungeon stages are
  // looked up one by one in the cleared list of their kind.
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
    // With a limit of 3, a count of 2 still enters and 3 is refused. A missing constant closes the
    // daily dungeons.
    if (!limit || (used != role.plays.dungeons.end() && used->second.num >= *limit)) return "no entry left today";
  }
  // BeginDungeon reads both cost entries unchecked and relies on this refusal.
  if (dungeon.cost.size() < 2) return "the dungeon has no ticket";
  if (Held(role, dungeon.cost[0]) < dungeon.cost[1]) return "not enough tickets";
  return "";
}

}  // namespace

Result<pb::SCStageDungeonBegin> BeginDungeon(Role& role, const SampleWorld& world, int32_t stageId, int64_t token,
                                             StackChanges& changes) {
  using Reply = Result<pb::SCStageDungeonBegin>;
  const PlayStage* dungeon = world.plays.Stage(stageId);
  if (!dungeon || dungeon->type < kFirstKind || dungeon->type > kDailyKind) {
    return Reply::Fail("no dungeon " + std::to_string(stageId));
  }
  const std::string refusal = EntryRefusal(world, role, *dungeon);
  if (!refusal.empty()) return Reply::Fail("dungeon " + std::to_string(dungeon->id) + ": " + refusal);
  changes.Add(role, dungeon->cost[0], -dungeon->cost[1]);
  // Counted at the start, so a lost or abandoned fight uses up its entry as well. The first entry
  // of a kind creates its counter.
  ++role.plays.dungeons[dungeon->type].num;
  // Replaces any fight still pending, whose report is then refused.
  role.fight = PendingFight {dungeon->id, 0, 1, token, dungeon->type};
  pb::SCStageDungeonBegin reply;
  reply.set_stageid(dungeon->id);
  reply.set_times(1);
  reply.set_randomcode(token);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageDungeonEnd> EndDungeon(Role& role, const SampleWorld& world, const pb::CSStageDungeonEnd& report,
                                         RewardBatch& rewards) {
  using Reply = Result<pb::SCStageDungeonEnd>;
  const PlayStage* dungeon = world.plays.Stage(report.stageid());
  const bool begun = role.fight && dungeon && role.fight->kind == dungeon->type &&
                     role.fight->stageId == report.stageid() && role.fight->randomCode == report.randomcode();
  if (!begun) return Reply::Fail("no dungeon fight begun with that stage and token");
  // Cleared before the rewards, on a loss as on a win, so the same report sent again finds no
  // fight and grants nothing.
  role.fight.reset();
  RoleDungeon& counters = role.plays.dungeons[dungeon->type];
  pb::SCStageDungeonEnd reply;
  if (report.result()) {
    // A stage is listed once however often it is won, while the drop comes with each win.
    if (std::ranges::find(counters.stageIds, dungeon->id) == counters.stageIds.end()) {
      counters.stageIds.push_back(dungeon->id);
    }
    rewards.Grant(role, dungeon->unchangeddrop, reply.mutable_views());
    CountDeeds(world, role, KillsOf(world, dungeon->id, 1));
  }
  // Filled after the win is recorded, so the client's list already holds the new stage.
  pb::DungeonPB* record = reply.mutable_dungeon();
  record->set_type(static_cast<pb::EStageType>(dungeon->type));
  record->set_num(counters.num);
  for (int32_t stageId : counters.stageIds) record->add_stageids(stageId);
  reply.set_stageid(report.stageid());
  reply.set_result(report.result());
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
