// The arena, the leaderboards and other players' details on the local game
// server. Every role climbs its own ladder among the local world's fixed
// rivals: it starts below them, challenges the places just above it, takes
// the place of an opponent it beat and may worship the king once. The
// counters of challenges used and bought and of the worship go out as the
// player's properties.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleArena.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kGold = 100002;
constexpr int32_t kBuyPrice = 10;
constexpr int32_t kOpponentBusy = 1;
constexpr int32_t kNoChallengeLeft = 2;
// What worshipping the king gives.
const RewardGroups kWorshipReward = {{RewardBatch::kCoinItem, 2000}};

void AddProp(pb::SCHumanPropLongUpdate& update, pb::EHumanPropLong type, int64_t value) {
  pb::HumanPropLongPB* prop = update.add_props();
  prop->set_type(type);
  prop->set_value(value);
}

template <typename List>
void AddChallengers(List& reply, const Role& role, const SampleWorld& world) {
  for (const int32_t rank : role.arena.ChallengerRanks(role.roleId)) {
    *reply.add_ranklist() = ArenaEntry(role, world, role.arena.ladder[static_cast<size_t>(rank - 1)], rank);
  }
  reply.set_myrank(role.arena.RankOf(role.roleId));
}

pb::ArenaKingPB King(const Role& role, const SampleWorld& world) {
  pb::ArenaKingPB king;
  king.set_id(role.arena.ladder.front());
  king.set_time(role.arena.kingSince);
  king.set_num(role.arena.kingWorships);
  king.set_score(ArenaEntry(role, world, role.arena.ladder.front(), 1).score());
  return king;
}

// Runs change on the requesting role's arena, its ladder made first; a
// refusal is the returned text.
Status OnArena(GameState& state, const GameRequest& request,
               const std::function<std::string(Role& role)>& change) {
  std::string refusal = "no role";
  const int64_t now = state.options.Now();
  state.roles.Update(request.connection.userId, [&](Role& role) {
    role.arena.Ensure(role, now);
    refusal = change(role);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  return Status::Ok();
}

Status ArenaRank(GameState& state, const GameRequest& request) {
  pb::SCArenaRank reply;
  Status status = OnArena(state, request, [&](Role& role) {
    const size_t listed = std::min(role.arena.ladder.size(), RoleArena::kListed);
    for (size_t place = 0; place < listed; ++place) {
      *reply.add_ranklist() = ArenaEntry(role, state.world, role.arena.ladder[place], static_cast<int32_t>(place) + 1);
    }
    reply.set_myrank(role.arena.RankOf(role.roleId));
    *reply.mutable_king() = King(role, state.world);
    return std::string();
  });
  if (status) request.connection.Send(pb::SC_ARENA_RANK, reply);
  return status;
}

Status ArenaList(GameState& state, const GameRequest& request) {
  pb::SCArenaList reply;
  Status status = OnArena(state, request, [&](Role& role) {
    AddChallengers(reply, role, state.world);
    return std::string();
  });
  if (status) request.connection.Send(pb::SC_ARENA_LIST, reply);
  return status;
}

Status ArenaHumanDetail(GameState& state, const GameRequest& request) {
  pb::CSArenaHumanDetail ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  pb::SCArenaHumanDetail reply;
  Status status = OnArena(state, request, [&](Role& role) {
    std::optional<pb::OfflineHumanMirror> mirror = Mirror(role, state.world, ask.id());
    if (!mirror) return "no player " + std::to_string(ask.id());
    *reply.mutable_offlinehumanmirror() = std::move(*mirror);
    return std::string();
  });
  if (status) request.connection.Send(pb::SC_ARENA_HUMAN_DETAIL, reply);
  return status;
}

Status ArenaFightBegin(GameState& state, const GameRequest& request) {
  pb::CSArenaFightBegin ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  pb::SCArenaFightBegin reply;
  reply.set_id(ask.id());
  pb::SCHumanPropLongUpdate used;
  Status status = OnArena(state, request, [&](Role& role) {
    RoleArena& arena = role.arena;
    const int32_t rank = arena.RankOf(ask.id());
    const std::vector<int32_t> offered = arena.ChallengerRanks(role.roleId);
    if (arena.FreeLeft() <= 0) {
      reply.set_status(kNoChallengeLeft);
    } else if (rank != ask.rank() || std::find(offered.begin(), offered.end(), rank) == offered.end()) {
      // The ladder moved since the list was drawn: the client asks again.
      reply.set_status(kOpponentBusy);
    } else {
      ++arena.used;
      arena.opponent = ask.id();
      AddProp(used, pb::ARENA_NUM, arena.used);
      *reply.mutable_offlinehumanmirror() = *Mirror(role, state.world, ask.id());
    }
    return std::string();
  });
  if (!status) return status;
  if (used.props_size() > 0) request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, used);
  request.connection.Send(pb::SC_ARENA_FIGHT_BEGIN, reply);
  return status;
}

Status ArenaFightEnd(GameState& state, const GameRequest& request) {
  pb::CSArenaFightEnd report;
  if (!request.Parse(report)) return Status::Fail("body does not parse");
  pb::SCArenaFightEnd reply;
  Status status = OnArena(state, request, [&](Role& role) {
    RoleArena& arena = role.arena;
    if (arena.opponent != report.id()) return "no fight against " + std::to_string(report.id()) + " was begun";
    arena.opponent.reset();
    if (report.result()) arena.Win(role.roleId, report.id(), state.options.Now());
    reply.set_result(report.result());
    AddChallengers(reply, role, state.world);
    return std::string();
  });
  if (!status) return status;
  request.connection.Send(pb::SC_ARENA_FIGHT_END, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " arena rank now " +
                                std::to_string(reply.myrank()));
  return status;
}

Status ArenaBuyNum(GameState& state, const GameRequest& request) {
  StackChanges changes;
  pb::SCHumanPropLongUpdate bought;
  Status status = OnArena(state, request, [&](Role& role) {
    if (Held(role, kGold) < kBuyPrice) return std::string("not enough gold for a challenge");
    changes.Add(role, kGold, -kBuyPrice);
    ++role.arena.bought;
    AddProp(bought, pb::ARENA_BUY_NUM, role.arena.bought);
    return std::string();
  });
  if (!status) return status;
  changes.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, bought);
  request.connection.Send(pb::SC_ARENA_BUY_NUM, pb::SCArenaBuyNum());
  return status;
}

Status ArenaWorship(GameState& state, const GameRequest& request) {
  pb::CSArenaWorship ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  pb::SCArenaWorship reply;
  pb::SCHumanPropLongUpdate worshipped;
  RewardBatch rewards(state.world);
  Status status = OnArena(state, request, [&](Role& role) {
    RoleArena& arena = role.arena;
    if (ask.id() != arena.ladder.front()) return std::string("the king is someone else");
    if (ask.id() == role.roleId) return std::string("the king cannot worship himself");
    if (arena.worshipped != 0) return std::string("the king was worshipped today");
    arena.worshipped = 1;
    ++arena.kingWorships;
    AddProp(worshipped, pb::ARENA_WORSHIP_NUM, arena.worshipped);
    rewards.Grant(role, kWorshipReward, reply.mutable_items());
    *reply.mutable_king() = King(role, state.world);
    return std::string();
  });
  if (!status) return status;
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, worshipped);
  request.connection.Send(pb::SC_ARENA_WORSHIP, reply);
  return status;
}

Status RankHuman(GameState& state, const GameRequest& request) {
  pb::CSRankHuman ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  if (ask.type() < 0 || ask.type() > 2) return Status::Fail("no leaderboard " + std::to_string(ask.type()));
  std::optional<pb::SCRankHuman> reply;
  state.roles.Update(request.connection.userId,
                     [&](Role& role) { reply = Leaderboard(role, state.world, static_cast<int32_t>(ask.type())); });
  if (!reply) return Status::Fail("no role");
  request.connection.Send(pb::SC_HUMAN_RANK_HUMAN, *reply);
  return Status::Ok();
}

Status OfflineDetail(GameState& state, const GameRequest& request) {
  pb::CSHumanOfflineDetail ask;
  if (!request.Parse(ask)) return Status::Fail("body does not parse");
  std::optional<pb::OfflineHumanMirror> mirror;
  bool found = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    found = true;
    mirror = Mirror(role, state.world, ask.id());
  });
  if (!found) return Status::Fail("no role");
  if (!mirror) {
    request.connection.Send(pb::SC_HUMAN_OFFLINE_DETAIL_FAIL, pb::SCHumanOfflineDetailFail());
    return Status::Ok();
  }
  pb::SCHumanOfflineDetail reply;
  *reply.mutable_offlinehumanmirror() = std::move(*mirror);
  request.connection.Send(pb::SC_HUMAN_OFFLINE_DETAIL, reply);
  return Status::Ok();
}

}  // namespace

void AddArenaHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ARENA_RANK, ArenaRank);
  registry.Add(pb::CS_ARENA_LIST, ArenaList);
  registry.Add(pb::CS_ARENA_HUMAN_DETAIL, ArenaHumanDetail);
  registry.Add(pb::CS_ARENA_FIGHT_BEGIN, ArenaFightBegin);
  registry.Add(pb::CS_ARENA_FIGHT_END, ArenaFightEnd);
  registry.Add(pb::CS_ARENA_BUY_NUM, ArenaBuyNum);
  registry.Add(pb::CS_ARENA_WORSHIP, ArenaWorship);
  registry.Add(pb::CS_HUMAN_RANK_HUMAN, RankHuman);
  registry.Add(pb::CS_HUMAN_OFFLINE_DETAIL, OfflineDetail);
}

}  // namespace sandbox
