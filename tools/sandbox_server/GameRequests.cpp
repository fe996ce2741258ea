#include "GameRequests.h"

#include <limits>

#include "GameConnection.h"
#include "PlayerSnapshot.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "SessionBook.h"
#include "proto/MessageRegistry.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/Stage.pb.h"
#include "platform/SecureRandom.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr std::size_t kRoleNameMaxBytes = 24;
// A run of repeated fights longer than any VIP level grants.
constexpr int32_t kMaxAdventureTimes = 1000;
// Table ids up to this are stacks; above are equipment, shown but not kept.
constexpr int32_t kStackIdMax = 200000;

template <typename Message>
bool Parse(Message& message, std::span<const uint8_t> body) {
  return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

std::string Describe(int32_t csId) {
  return MessageRegistry::Generated().Describe(MessageDirection::ClientToServer, csId);
}

bool PlainRoleName(const std::string& name) {
  if (name.empty() || name.size() > kRoleNameMaxBytes) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The rewards of one won fight: the first clear gives the stage's clear
// reward, later wins its fixed drop.
void AddViews(pb::SCStageAdventureEnd& reply, const std::vector<std::vector<int32_t>>& groups, Role& role,
              pb::SCItemUpdate& update) {
  for (const auto& group : groups) {
    if (group.size() < 2 || group[0] <= 0) continue;
    pb::ItemView* view = reply.add_views();
    view->set_csvid(group[0]);
    if (group[0] > kStackIdMax) {
      view->set_level(group[1]);
      if (group.size() > 2) view->set_quality(group[2]);
      continue;
    }
    view->set_count(group[1]);
    int64_t& count = role.items[group[0]];
    count += group[1];
    pb::ItemPB* item = update.add_items();
    item->set_id(group[0]);
    item->set_csvid(group[0]);
    item->set_count(count);
  }
}

}  // namespace

GameRequests::GameRequests(const SampleWorld& world, SessionBook& sessions, RoleBook& roles,
                           const SandboxOptions& options)
    : world_(world), sessions_(sessions), roles_(roles), options_(options) {}

void GameRequests::Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
  switch (csId) {
    case pb::CS_HEART_BEAT:
      ++heartBeats_;
      connection.Send(pb::SC_HEART_BEAT, pb::SCHeartbeat());
      return;
    case pb::CS_GAME_TIME_UPDATE: {
      pb::SCGameTimeUpdate time;
      time.set_servertime(options_.Now());
      connection.Send(pb::SC_GAME_TIME_UPDATE, time);
      return;
    }
    case pb::CS_ENTER_GAME:
      return EnterGame(connection, body);
    case pb::CS_RECONNECT:
      return ReConnect(connection, body);
    default:
      break;
  }
  if (connection.userId == 0) return Refuse(connection, csId, "sent before entering the game");
  switch (csId) {
    case pb::CS_NOTICE_GET:
      connection.Send(pb::SC_NOTICE_GET, pb::SCNoticeGet());
      return;
    case pb::CS_MARQUEE:
      connection.Send(pb::SC_MARQUEE, pb::SCMarquee());
      return;
    case pb::CS_MAIL_PANEL:
      connection.Send(pb::SC_MAIL_PANEL, pb::SCMailPanel());
      return;
    case pb::CS_HUMAN_RENAME:
      return Rename(connection, body);
    case pb::CS_STAGE_ADVENTURE_BEGIN:
      return BeginAdventure(connection, body);
    case pb::CS_STAGE_ADVENTURE_END:
      return EndAdventure(connection, body);
    default:
      ++unanswered_;
      return Refuse(connection, csId, "not answered by the local server");
  }
}

void GameRequests::Refuse(GameConnection& connection, int32_t csId, const std::string& why) {
  SandboxLog::Write("game", Describe(csId) + " from " + connection.Peer() + ": " + why);
  pb::SCHumanTextCode code;
  code.set_id(kPlainFailureCode);
  connection.Send(pb::SC_HUMAN_TEXT_CODE, code);
}

void GameRequests::EnterGame(GameConnection& connection, std::span<const uint8_t> body) {
  pb::CSEnterGame request;
  pb::SCEnterGameFail fail;
  if (!Parse(request, body) || request.userid() <= 0 || request.userid() > std::numeric_limits<int32_t>::max() ||
      !sessions_.Check(static_cast<int32_t>(request.userid()), request.token())) {
    SandboxLog::Write("game", "enter-game refused from " + connection.Peer() + ": no such session");
    fail.set_id(kEnterExpired);
    connection.Send(pb::SC_ENTER_GAME_FAIL, fail);
    return;
  }
  const auto user = static_cast<int32_t>(request.userid());
  if (request.serveruid() != 1) {
    SandboxLog::Write("game", "enter-game refused: unknown server " + std::to_string(request.serveruid()));
    fail.set_id(kEnterNoServer);
    connection.Send(pb::SC_ENTER_GAME_FAIL, fail);
    return;
  }
  const int64_t now = options_.Now();
  roles_.Ensure(user, [&] {
    Role role;
    role.userId = user;
    role.roleId = RoleBook::kRoleIdBase + user;
    role.name = "旅人" + std::to_string(user);
    role.createTime = now;
    for (const auto& [itemId, count] : world_.startItems) role.items[itemId] = count;
    return role;
  });
  Role role;
  roles_.Update(user, [&](Role& stored) {
    stored.loginTime = now;
    stored.fight.reset();
    role = stored;
  });
  connection.userId = user;
  pb::SCEnterGameSuccess success;
  success.set_userid(user);
  connection.Send(pb::SC_ENTER_GAME_SUCCESS, success);
  connection.Send(pb::SC_HUMAN_DETAIL_INFO, BuildDetailInfo(world_, role));
  SandboxLog::Write("game", "userId " + std::to_string(user) + " entered the game as role " +
                                std::to_string(role.roleId));
}

void GameRequests::ReConnect(GameConnection& connection, std::span<const uint8_t> body) {
  pb::CSReconnect request;
  // The reconnect carries only the user id: it is taken only from a user who
  // holds a live login session and has entered the game before.
  if (!Parse(request, body) || request.userid() <= 0 || request.userid() > std::numeric_limits<int32_t>::max() ||
      !sessions_.IsOpen(static_cast<int32_t>(request.userid())) ||
      !roles_.Find(static_cast<int32_t>(request.userid()))) {
    return Refuse(connection, pb::CS_RECONNECT, "no session to reconnect to");
  }
  connection.userId = static_cast<int32_t>(request.userid());
  pb::SCReconnect reply;
  reply.set_userid(request.userid());
  connection.Send(pb::SC_RECONNECT, reply);
}

void GameRequests::Rename(GameConnection& connection, std::span<const uint8_t> body) {
  pb::CSHumanRename request;
  if (!Parse(request, body) || !PlainRoleName(request.name())) {
    return Refuse(connection, pb::CS_HUMAN_RENAME, "bad role name");
  }
  roles_.Update(connection.userId, [&](Role& role) { role.name = request.name(); });
  pb::SCHumanRename reply;
  reply.set_name(request.name());
  connection.Send(pb::SC_HUMAN_RENAME, reply);
}

void GameRequests::BeginAdventure(GameConnection& connection, std::span<const uint8_t> body) {
  pb::CSStageAdventureBegin request;
  if (!Parse(request, body)) return Refuse(connection, pb::CS_STAGE_ADVENTURE_BEGIN, "body does not parse");
  const AdventureStage* stage = world_.Stage(request.stageid());
  if (!stage) return Refuse(connection, pb::CS_STAGE_ADVENTURE_BEGIN, "no adventure stage " + std::to_string(request.stageid()));
  if (request.times() < 1 || request.times() > kMaxAdventureTimes) {
    return Refuse(connection, pb::CS_STAGE_ADVENTURE_BEGIN, "times out of range");
  }
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Refuse(connection, pb::CS_STAGE_ADVENTURE_BEGIN, "no fight token: " + code.Error());
  pb::SCStageAdventureBegin reply;
  std::string refusal;
  roles_.Update(connection.userId, [&](Role& role) {
    const AdventureStage* cleared = world_.Stage(role.clearedStage);
    const bool unlocked = stage->id == world_.FirstStage() || stage->id <= role.clearedStage ||
                          (cleared && cleared->nextStage == stage->id);
    if (!unlocked) {
      refusal = "stage " + std::to_string(stage->id) + " is locked";
      return;
    }
    role.fight = PendingFight {stage->id, request.diff(), request.times(), code.Value()};
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(request.diff());
    reply.mutable_adventure()->set_times(request.times());
  });
  if (!refusal.empty()) return Refuse(connection, pb::CS_STAGE_ADVENTURE_BEGIN, refusal);
  reply.set_stageid(stage->id);
  reply.set_randomcode(code.Value());
  connection.Send(pb::SC_STAGE_ADVENTURE_BEGIN, reply);
  SandboxLog::Write("game", "userId " + std::to_string(connection.userId) + " began adventure stage " +
                                std::to_string(stage->id));
}

void GameRequests::EndAdventure(GameConnection& connection, std::span<const uint8_t> body) {
  pb::CSStageAdventureEnd request;
  if (!Parse(request, body)) return Refuse(connection, pb::CS_STAGE_ADVENTURE_END, "body does not parse");
  pb::SCStageAdventureEnd reply;
  pb::SCItemUpdate update;
  std::string refusal;
  roles_.Update(connection.userId, [&](Role& role) {
    // One report per begun fight, with the token the begin handed out.
    if (!role.fight || role.fight->stageId != request.stageid() || role.fight->randomCode != request.randomcode()) {
      refusal = "no fight begun with that stage and token";
      return;
    }
    const PendingFight fight = *role.fight;
    role.fight.reset();
    const AdventureStage* stage = world_.Stage(fight.stageId);
    if (request.result() && stage) {
      const bool firstClear = fight.stageId > role.clearedStage;
      AddViews(reply, firstClear ? stage->clearbonus : stage->unchangeddrop, role, update);
      if (firstClear) role.clearedStage = fight.stageId;
    }
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(static_cast<pb::EAdventureDiff>(fight.diff));
    reply.mutable_adventure()->set_times(fight.times);
  });
  if (!refusal.empty()) return Refuse(connection, pb::CS_STAGE_ADVENTURE_END, refusal);
  ++adventureEnds_;
  reply.set_stageid(request.stageid());
  reply.set_result(request.result());
  connection.Send(pb::SC_STAGE_ADVENTURE_END, reply);
  if (update.items_size() > 0) connection.Send(pb::SC_ITEM_UPDATE, update);
  SandboxLog::Write("game", "userId " + std::to_string(connection.userId) + " ended adventure stage " +
                                std::to_string(request.stageid()) + (request.result() ? ", won" : ", lost"));
}

}  // namespace sandbox
