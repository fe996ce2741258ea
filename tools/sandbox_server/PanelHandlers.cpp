// The player's panels: placing skills in the three slots, wearing an owned
// title, and giving up a running buff.

#include <optional>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Title.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

void Done(const GameRequest& request, const std::string& what) {
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " " + what);
}

// Runs one change on the role and sends its reply under scId.
template <typename Body, typename Reply, typename Change>
Status Answer(GameState& state, const GameRequest& request, int32_t scId, Change change) {
  Body body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  std::optional<Result<Reply>> outcome;
  state.roles.Update(request.connection.userId, [&](Role& role) { outcome.emplace(change(role, body)); });
  if (!outcome) return Status::Fail("no role");
  if (!*outcome) return Status::Fail(outcome->Error());
  request.connection.Send(scId, outcome->Value());
  Done(request, "panel request " + std::to_string(request.csId) + " done");
  return Status::Ok();
}

Status ChangeSkill(GameState& state, const GameRequest& request) {
  return Answer<pb::CSHumanChangeSkill, pb::SCHumanChangeSkill>(
      state, request, pb::SC_HUMAN_CHANGE_SKILL, [&state](Role& role, const pb::CSHumanChangeSkill& body) {
        return PlaceSkill(role.panels, state.world.panels, role.level, body.index(), body.skillid());
      });
}

Status ChangeTitle(GameState& state, const GameRequest& request) {
  return Answer<pb::CSHumanChangeTitle, pb::SCHumanChangeTitle>(
      state, request, pb::SC_HUMAN_CHANGE_TITLE,
      [](Role& role, const pb::CSHumanChangeTitle& body) { return WearTitle(role.panels, body.id()); });
}

Status DeleteBuff(GameState& state, const GameRequest& request) {
  return Answer<pb::CSBuffDelete, pb::SCBuffDelete>(
      state, request, pb::SC_HUMAN_BUFF_DELETE, [](Role& role, const pb::CSBuffDelete& body) {
        if (role.buffs.erase(body.id()) == 0) {
          return Result<pb::SCBuffDelete>::Fail("no running buff " + std::to_string(body.id()));
        }
        pb::SCBuffDelete reply;
        reply.add_id(body.id());
        return Result<pb::SCBuffDelete>::Ok(std::move(reply));
      });
}

}  // namespace

void AddPanelHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_HUMAN_CHANGE_SKILL, ChangeSkill);
  registry.Add(pb::CS_HUMAN_CHANGE_TITLE, ChangeTitle);
  registry.Add(pb::CS_HUMAN_BUFF_DELETE, DeleteBuff);
}

}  // namespace sandbox
