// Mail: the whole mailbox, reading, taking the attachments of one mail or of
// all, deleting one or all. A piece taken joins the collection as every
// piece does, after the request (RoleCollection.h). A request about a mail
// the role does not hold, or to take what was taken, is refused.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "data/DataHelperCells.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

std::string Who(const GameRequest& request) { return "userId " + std::to_string(request.connection.userId); }

bool Waiting(const pb::Mail& mail) {
  return !mail.received() && !mail.attachment().empty() && mail.attachment() != "0";
}

// Gives the mail's attachments and marks it read and taken.
void Take(Role& role, pb::Mail& mail, RewardBatch& rewards, google::protobuf::RepeatedPtrField<pb::ItemView>* views) {
  const RewardGroups groups = DataHelper::TryTranStringToIntArrayArray(mail.attachment()).value_or(RewardGroups{});
  rewards.Grant(role, groups, views);
  mail.set_read(true);
  mail.set_received(true);
}

Status Panel(GameState& state, const GameRequest& request) {
  pb::SCMailPanel reply;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    for (const auto& [id, mail] : role.mail.mails) *reply.add_mail() = mail;
  });
  request.connection.Send(pb::SC_MAIL_PANEL, reply);
  return Status::Ok();
}

Status Read(GameState& state, const GameRequest& request) {
  pb::CSMailRead read;
  if (!request.Parse(read)) return Status::Fail("body does not parse");
  pb::SCMailRead reply;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto found = role.mail.mails.find(read.id());
    if (found == role.mail.mails.end()) return;
    found->second.set_read(true);
    *reply.mutable_mail() = found->second;
  });
  if (!reply.has_mail()) return Status::Fail("no mail " + std::to_string(read.id()));
  request.connection.Send(pb::SC_MAIL_READ, reply);
  return Status::Ok();
}

Status Receive(GameState& state, const GameRequest& request) {
  pb::CSMailReceive receive;
  if (!request.Parse(receive)) return Status::Fail("body does not parse");
  pb::SCMailReceive reply;
  RewardBatch rewards(state.world);
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto found = role.mail.mails.find(receive.id());
    if (found == role.mail.mails.end()) {
      refusal = "no mail " + std::to_string(receive.id());
      return;
    }
    if (!Waiting(found->second)) {
      refusal = "mail " + std::to_string(receive.id()) + " has nothing to take";
      return;
    }
    Take(role, found->second, rewards, reply.mutable_views());
    *reply.mutable_mail() = found->second;
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_MAIL_RECEIVE, reply);
  SandboxLog::Write("game", Who(request) + " took the attachments of mail " + std::to_string(receive.id()));
  return Status::Ok();
}

Status ReceiveAll(GameState& state, const GameRequest& request) {
  pb::SCMailReceiveAll reply;
  RewardBatch rewards(state.world);
  state.roles.Update(request.connection.userId, [&](Role& role) {
    for (auto& [id, mail] : role.mail.mails) {
      if (!Waiting(mail)) continue;
      Take(role, mail, rewards, reply.mutable_views());
      *reply.add_mails() = mail;
    }
  });
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_MAIL_RECEIVE_ALL, reply);
  SandboxLog::Write("game", Who(request) + " took the attachments of " + std::to_string(reply.mails_size()) + " mails");
  return Status::Ok();
}

Status Delete(GameState& state, const GameRequest& request) {
  pb::CSMailDel del;
  if (!request.Parse(del)) return Status::Fail("body does not parse");
  pb::SCMailDel reply;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    for (const int64_t id : del.id()) {
      if (role.mail.mails.erase(id) > 0) reply.add_id(id);
    }
  });
  request.connection.Send(pb::SC_MAIL_DEL, reply);
  return Status::Ok();
}

// Everything goes: the client asks first when attachments still wait.
Status DeleteAll(GameState& state, const GameRequest& request) {
  pb::SCMailDelAll reply;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    for (const auto& [id, mail] : role.mail.mails) reply.add_id(id);
    role.mail.mails.clear();
  });
  request.connection.Send(pb::SC_MAIL_DEL_ALL, reply);
  return Status::Ok();
}

}  // namespace

void PushMail(GameState& state, GameConnection& connection, const std::string& title, const std::string& content,
              const std::string& attachment) {
  pb::SCMailAdd push;
  state.roles.Update(connection.userId, [&](Role& role) {
    *push.add_mail() = role.mail.Add(title, content, attachment, state.options.Now());
  });
  if (push.mail_size() > 0) connection.Send(pb::SC_MAIL_ADD, push);
}

void AddMailHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_MAIL_PANEL, Panel);
  registry.Add(pb::CS_MAIL_READ, Read);
  registry.Add(pb::CS_MAIL_RECEIVE, Receive);
  registry.Add(pb::CS_MAIL_RECEIVE_ALL, ReceiveAll);
  registry.Add(pb::CS_MAIL_DEL, Delete);
  registry.Add(pb::CS_MAIL_DEL_ALL, DeleteAll);
}

}  // namespace sandbox
