// The wild bosses of the game server (RoleWildBosses.h): a ticket taken or
// bought goes out as its property before the reply; a boss's fall, with its
// drops, after the turn's answer.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "PropUpdate.h"
#include "RewardBatch.h"
#include "RoleRequests.h"
#include "RoleWildBosses.h"
#include "SandboxOptions.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/WildBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// A request that gives nothing: its reply alone goes out.
template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*look)(Role&, const GameState&, const Request&)) {
  // Both captures are copies, since the returned handler outlives this call. Request and Reply are
  // deduced from the function pointer: &Panel makes a handler that parses CSWildBossPanel and
  // sends SCWildBossPanel.
  return [scId, look](GameState& state, const GameRequest& request) {
    Request body;
    if (!request.Parse(body)) return Status::Fail("body does not parse");
    const auto reply = ChangeRole<Reply>(state, request, [&](Role& role) { return look(role, state, body); });
    if (!reply) return Status::Fail(reply.Error());
    request.connection.Send(scId, reply.Value());
    return Status::Ok();
  };
}

// WildBossPanel hands back a plain reply, so it is wrapped in Ok to fit the signature On expects.
// A failure for this request can come only from parsing or from ChangeRole.
Result<pb::SCWildBossPanel> Panel(Role& role, const GameState& state, const pb::CSWildBossPanel&) {
  return Result<pb::SCWildBossPanel>::Ok(WildBossPanel(role, state.world, state.options.Now()));
}
Result<pb::SCWildBossOne> One(Role& role, const GameState& state, const pb::CSWildBossOne& body) {
  return WildBossOne(role, state.world, body.bossid(), state.options.Now());
}
// Takes no clock, unlike the panel and the single boss: the ranking is worked out from the role,
// the world and the boss id alone.
Result<pb::SCWildBossRank> Ranking(Role& role, const GameState& state, const pb::CSWildBossRank& body) {
  return WildBossRanking(role, state.world, body.bossid());
}
Result<pb::SCWildBossKilled> Kills(Role& role, const GameState& state, const pb::CSWildBossKilled& body) {
  return WildBossKills(role, state.world, body.bossid());
}

// Starts a fight. The role is changed first, inside ChangeRole, and the pushes are built from the
// returned challenge, so a refused challenge sends nothing.
Status AttackPanel(GameState& state, const GameRequest& request) {
  pb::CSWildBossAttackPanel asked;
  if (!request.Parse(asked)) return Status::Fail("body does not parse");
  const auto challenge = ChangeRole<WildBossChallenge>(state, request, [&](Role& role) {
    return ChallengeWildBoss(role, state.world, asked.bossid(), state.options.Now());
  });
  if (!challenge) return Status::Fail(challenge.Error());
  // Tests whether a count is present, not whether it is above zero: a present 0 would be pushed
  // too. With a count of 3, WILD_BOSS_FINISH_NUM goes out as 3 before the panel; with none, the
  // panel goes out alone.
  if (const auto used = challenge.Value().challengesUsed) {
    request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, PropUpdate({{pb::WILD_BOSS_FINISH_NUM, *used}}));
  }
  request.connection.Send(pb::SC_WILD_BOSS_ATTACK_PANEL, challenge.Value().reply);
  LogDone(request, "began a fight against wild boss " + std::to_string(asked.bossid()));
  return Status::Ok();
}

Status Attack(GameState& state, const GameRequest& request) {
  pb::CSWildBossAttack turn;
  if (!request.Parse(turn)) return Status::Fail("body does not parse");
  // Lives outside the lambda because it is filled during the role change but sent only after that
  // change has succeeded and the turn's answer is out.
  RewardBatch rewards(state.world);
  const auto answered = ChangeRole<WildBossTurn>(state, request, [&](Role& role) {
    return AttackWildBoss(role, state.world, turn, state.options.Now(), rewards);
  });
  if (!answered) return Status::Fail(answered.Error());
  request.connection.Send(pb::SC_WILD_BOSS_ATTACK, answered.Value().reply);
  // The batch is sent in this branch only, so whatever AttackWildBoss puts in it must come
  // together with an end. A turn that leaves the boss standing sends just its reply.
  if (answered.Value().end) {
    rewards.Send(request.connection);
    request.connection.Send(pb::SC_WILD_BOSS_END, *answered.Value().end);
    LogDone(request, "killed wild boss " + std::to_string(turn.bossid()));
  }
  return Status::Ok();
}

// Reads nothing from the request body, so it is not parsed. The ticket's stack changes are
// gathered in the role change and sent only if the purchase went through.
Status Buy(GameState& state, const GameRequest& request) {
  StackChanges changes;
  const auto bought =
      ChangeRole<int32_t>(state, request, [&](Role& role) { return BuyWildBossTicket(role, state.world, changes); });
  if (!bought) return Status::Fail(bought.Error());
  changes.Send(request.connection);
  // The number BuyWildBossTicket returned is pushed as it is, with nothing added here: a returned
  // 2 sets WILD_BOSS_BUY_NUM to 2.
  request.connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, PropUpdate({{pb::WILD_BOSS_BUY_NUM, bought.Value()}}));
  // The reply has no field set; what the purchase changed has already travelled in the two pushes
  // before it.
  request.connection.Send(pb::SC_WILD_BOSS_BUY, pb::SCWildBossBuy());
  return Status::Ok();
}

}  // namespace

// The reply id given to On is a plain integer, so the compiler does not check it against the
// function beside it: each pair must be matched by hand. Requests that push more than their reply
// have handlers of their own.
void AddWildBossHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_WILD_BOSS_PANEL, On(pb::SC_WILD_BOSS_PANEL, &Panel));
  registry.Add(pb::CS_WILD_BOSS_ONE, On(pb::SC_WILD_BOSS_ONE, &One));
  registry.Add(pb::CS_WILD_BOSS_ATTACK_PANEL, AttackPanel);
  registry.Add(pb::CS_WILD_BOSS_ATTACK, Attack);
  registry.Add(pb::CS_WILD_BOSS_BUY, Buy);
  registry.Add(pb::CS_WILD_BOSS_RANK, On(pb::SC_WILD_BOSS_RANK, &Ranking));
  registry.Add(pb::CS_WILD_BOSS_KILLED, On(pb::SC_WILD_BOSS_KILLED, &Kills));
}

}  // namespace sandbox
