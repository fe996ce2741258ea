// Mail (RoleMail.h): the whole mailbox, reading, taking the attachments of
// one mail or of all, deleting one or all; what a mail gave goes out before
// the reply.

#include <functional>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleMail.h"
#include "RoleRequests.h"
#include "SandboxOptions.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// A request that gives nothing: its reply alone goes out.
template <typename Reply>
Status Answer(GameState& state, const GameRequest& request, int32_t scId,
              const std::function<Result<Reply>(Role&)>& change) {
  // The change runs on the role first; if it fails, its error becomes the handler's and no reply
  // is sent.
  const auto reply = ChangeRole<Reply>(state, request, change);
  if (!reply) return Status::Fail(reply.Error());
  request.connection.Send(scId, reply.Value());
  return Status::Ok();
}

Status Panel(GameState& state, const GameRequest& request) {
  // The reply type is spelled out because it cannot be deduced from a lambda passed as a
  // std::function. MailPanel returns a plain message, so it is wrapped in Ok to fit.
  return Answer<pb::SCMailPanel>(state, request, pb::SC_MAIL_PANEL,
                                 [](Role& role) { return Result<pb::SCMailPanel>::Ok(MailPanel(role)); });
}

Status Read(GameState& state, const GameRequest& request) {
  pb::CSMailRead read;
  if (!request.Parse(read)) return Status::Fail("body does not parse");
  // ReadMail returns a Result itself, so its refusal passes through Answer unchanged. Borrowing
  // read is enough, as the change has run by the time Answer returns.
  return Answer<pb::SCMailRead>(state, request, pb::SC_MAIL_READ,
                                [&read](Role& role) { return ReadMail(role, read.id()); });
}

Status Receive(GameState& state, const GameRequest& request) {
  pb::CSMailReceive receive;
  if (!request.Parse(receive)) return Status::Fail("body does not parse");
  // Filled by TakeMail while the role changes and sent only once that has succeeded, so a refused
  // take announces no rewards.
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCMailReceive>(
      state, request, [&](Role& role) { return TakeMail(role, receive.id(), rewards); });
  if (!reply) return Status::Fail(reply.Error());
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_MAIL_RECEIVE, reply.Value());
  LogDone(request, "took the attachments of mail " + std::to_string(receive.id()));
  return Status::Ok();
}

// No body is parsed, since nothing in the request selects a mail. TakeAllMail's reply is always
// wrapped in Ok, so a mailbox with nothing to take is not refused by the change.
Status ReceiveAll(GameState& state, const GameRequest& request) {
  RewardBatch rewards(state.world);
  const auto reply = ChangeRole<pb::SCMailReceiveAll>(
      state, request, [&](Role& role) { return Result<pb::SCMailReceiveAll>::Ok(TakeAllMail(role, rewards)); });
  if (!reply) return Status::Fail(reply.Error());
  rewards.Send(request.connection);
  request.connection.Send(pb::SC_MAIL_RECEIVE_ALL, reply.Value());
  // The count comes from the reply, not from the request.
  LogDone(request, "took the attachments of " + std::to_string(reply.Value().mails_size()) + " mails");
  return Status::Ok();
}

Status Delete(GameState& state, const GameRequest& request) {
  pb::CSMailDel del;
  if (!request.Parse(del)) return Status::Fail("body does not parse");
  // The whole message goes to DeleteMails, which picks the mails from it; like DeleteAll, this has
  // no refusal of its own after parsing.
  return Answer<pb::SCMailDel>(state, request, pb::SC_MAIL_DEL,
                               [&del](Role& role) { return Result<pb::SCMailDel>::Ok(DeleteMails(role, del)); });
}

Status DeleteAll(GameState& state, const GameRequest& request) {
  return Answer<pb::SCMailDelAll>(state, request, pb::SC_MAIL_DEL_ALL,
                                  [](Role& role) { return Result<pb::SCMailDelAll>::Ok(DeleteAllMail(role)); });
}

}  // namespace

// Stores a new mail in the player's role and then tells the client. The connection must already
// belong to a user, since its userId, set on entering or reconnecting, selects the role.
void PushMail(GameState& state, GameConnection& connection, const std::string& title, const std::string& content,
              const std::string& attachment) {
  pb::SCMailAdd push;
  state.roles.Update(connection.userId, [&](Role& role) {
    *push.add_mail() = role.mail.Add(title, content, attachment, state.options.Now());
  });
  // The push stays empty if Update did not run the change, and then there is no mail to announce.
  // Sending after Update means the client hears only of a mail the role holds.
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
