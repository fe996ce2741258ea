// The login and role area of the game server: the heartbeat, the clock,
// entering the game (checked against the account server's session) with the
// whole-state snapshot, the reconnect, naming the role and the click log.

#include <limits>

#include "GameConnection.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "GameRequests.h"
#include "OfflineRewards.h"
#include "PlayerSnapshot.h"
#include "RoleEquipment.h"
#include "RoleBook.h"
#include "RoleCollection.h"
#include "RoleDays.h"
#include "RoleQuests.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "SessionBook.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr std::size_t kRoleNameMaxBytes = 24;

bool ValidUserId(int64_t userId) { return userId > 0 && userId <= std::numeric_limits<int32_t>::max(); }

bool PlainRoleName(const std::string& name) {
  if (name.empty() || name.size() > kRoleNameMaxBytes) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

Status HeartBeat(GameState& state, const GameRequest& request) {
  ++state.counters.heartBeats;
  request.connection.Send(pb::SC_HEART_BEAT, pb::SCHeartbeat());
  return Status::Ok();
}

Status GameTime(GameState& state, const GameRequest& request) {
  pb::SCGameTimeUpdate time;
  time.set_servertime(state.options.Now());
  request.connection.Send(pb::SC_GAME_TIME_UPDATE, time);
  return Status::Ok();
}

// A new role's treasure scrolls: instance id and item id (a hunt scroll of
// level 10 and the random-event scroll).
constexpr std::pair<int32_t, int32_t> kStartScrolls[] = {{101, 110001}, {102, 111001}};

// A new role has no name, so the client asks the player for one.
Role NewRole(const SampleWorld& world, int32_t user, int64_t now, int32_t level) {
  Role role;
  role.level = level;
  role.userId = user;
  role.roleId = RoleBook::kRoleIdBase + user;
  role.createTime = now;
  for (const auto& [itemId, count] : world.startItems) role.items[itemId] = count;
  role.equipment = StartingEquipment(world);
  role.pets = StartingPets(world);
  role.character = StartingCharacter(world);
  role.mail = StartingMail(now);
  role.trials = StartingTrials(world);
  for (const auto& [instance, scroll] : kStartScrolls) role.treasures[instance] = scroll;
  role.dice = DiceFor(role.roleId);
  return role;
}

// What a role finds on entering: the offline minutes of its time away, the
// new day or week it turned to meanwhile, the tasks and titles it reached
// and what it holds in its collection, all in the snapshot that follows (so
// nothing of it goes out as news).
void Return(const SampleWorld& world, Role& role, int64_t now) {
  OfflineRewards::Accrue(world, role, now);
  static_cast<void>(TurnDays(world, role, now));
  static_cast<void>(QuestNews(world, role, now));
  static_cast<void>(CollectionNews(world, role));
}

// A refused entry has its own reply, so it is answered here and not refused.
Status EnterGame(GameState& state, const GameRequest& request) {
  GameConnection& connection = request.connection;
  pb::CSEnterGame enter;
  pb::SCEnterGameFail fail;
  if (!request.Parse(enter) || !ValidUserId(enter.userid()) ||
      !state.sessions.Check(static_cast<int32_t>(enter.userid()), enter.token())) {
    SandboxLog::Write("game", "enter-game refused from " + connection.Peer() + ": no such session");
    fail.set_id(GameRequests::kEnterExpired);
    connection.Send(pb::SC_ENTER_GAME_FAIL, fail);
    return Status::Ok();
  }
  const auto user = static_cast<int32_t>(enter.userid());
  if (enter.serveruid() != 1) {
    SandboxLog::Write("game", "enter-game refused: unknown server " + std::to_string(enter.serveruid()));
    fail.set_id(GameRequests::kEnterNoServer);
    connection.Send(pb::SC_ENTER_GAME_FAIL, fail);
    return Status::Ok();
  }
  const int64_t now = state.options.Now();
  state.roles.Ensure(user, [&] { return NewRole(state.world, user, now, state.options.startLevel); });
  Role role;
  state.roles.Update(user, [&](Role& stored) {
    stored.loginTime = now;
    stored.fight.reset();
    Return(state.world, stored, now);
    role = stored;
  });
  connection.userId = user;
  // A connection the user played on before is ended by the game server's
  // loop: the user plays on this one from now.
  state.sessions.EnterGame(user, enter.token(), connection.Serial(), connection.Address());
  pb::SCEnterGameSuccess success;
  success.set_userid(user);
  connection.Send(pb::SC_ENTER_GAME_SUCCESS, success);
  connection.Send(pb::SC_HUMAN_DETAIL_INFO, BuildDetailInfo(state.world, role));
  SandboxLog::Write("game", "userId " + std::to_string(user) + " entered the game as role " +
                                std::to_string(role.roleId));
  return Status::Ok();
}

const char* ResumeRefusal(SessionBook::Resume refused) {
  switch (refused) {
    case SessionBook::Resume::Resumed:
      return "resumed";
    case SessionBook::Resume::InPlay:
      return "the user plays on another connection";
    case SessionBook::Resume::NoPlay:
      return "no play of the current login";
    case SessionBook::Resume::Expired:
      return "the connection ended too long ago";
    case SessionBook::Resume::OtherAddress:
      return "asked from another address";
  }
  return "refused";
}

// The reconnect carries only the user id, so it resumes only the play of a
// connection that ended a moment ago, from the same address, under the login
// it entered with (SessionBook): never a live player's session, nor a user
// this connection is not. A refusal tells the client its session is gone,
// so the player logs in again instead of retrying.
Status ReConnect(GameState& state, const GameRequest& request) {
  pb::CSReconnect reconnect;
  if (!request.Parse(reconnect) || !ValidUserId(reconnect.userid())) return Status::Fail("no session to reconnect to");
  GameConnection& connection = request.connection;
  const auto user = static_cast<int32_t>(reconnect.userid());
  SessionBook::Resume resumed = SessionBook::Resume::NoPlay;
  if (!state.roles.Find(user)) {
    resumed = SessionBook::Resume::NoPlay;
  } else if (connection.userId == 0) {
    resumed = state.sessions.TryResume(user, connection.Serial(), connection.Address());
  } else if (connection.userId == user) {
    resumed = SessionBook::Resume::Resumed;
  } else {
    resumed = SessionBook::Resume::InPlay;
  }
  if (resumed != SessionBook::Resume::Resumed) {
    SandboxLog::Write("game", "reconnect of userId " + std::to_string(user) + " refused from " + connection.Peer() +
                                  ": " + ResumeRefusal(resumed));
    SendTextCode(connection, GameRequests::kSessionGone);
    return Status::Ok();
  }
  connection.userId = user;
  pb::SCReconnect reply;
  reply.set_userid(reconnect.userid());
  connection.Send(pb::SC_RECONNECT, reply);
  return Status::Ok();
}

Status Rename(GameState& state, const GameRequest& request) {
  pb::CSHumanRename rename;
  if (!request.Parse(rename) || !PlainRoleName(rename.name())) return Status::Fail("bad role name");
  state.roles.Update(request.connection.userId, [&](Role& role) { role.name = rename.name(); });
  pb::SCHumanRename reply;
  reply.set_name(rename.name());
  request.connection.Send(pb::SC_HUMAN_RENAME, reply);
  return Status::Ok();
}

// The client reports taps too fast to be a person's; the local server only logs it.
Status CheatLog(GameState&, const GameRequest& request) {
  pb::CSHumanCheatLog report;
  if (!request.Parse(report)) return Status::Fail("body does not parse");
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " tapped " +
                                std::to_string(report.clicknum()) + " times in " + std::to_string(report.duration()) +
                                " s");
  request.connection.Send(pb::SC_CHEAT_LOG, pb::SCHumanCheatLog());
  return Status::Ok();
}

}  // namespace

void AddLoginHandlers(GameHandlerRegistry& registry) {
  using Access = GameHandlerRegistry::Access;
  registry.Add(pb::CS_HEART_BEAT, HeartBeat, Access::Anyone);
  registry.Add(pb::CS_GAME_TIME_UPDATE, GameTime, Access::Anyone);
  registry.Add(pb::CS_ENTER_GAME, EnterGame, Access::Anyone);
  registry.Add(pb::CS_RECONNECT, ReConnect, Access::Anyone);
  registry.Add(pb::CS_HUMAN_RENAME, Rename);
  registry.Add(pb::CS_CHEAT_LOG, CheatLog);
}

}  // namespace sandbox
