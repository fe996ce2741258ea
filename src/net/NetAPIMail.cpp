/*
 * Sends the mail and task requests to the game server, with ids passed through unchanged. The
 * operations on all mails have their own messages and carry no ids, so the client does not say
 * which mails they cover.
 */
#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/Quest.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {
constexpr int32_t kServerType = NetAPI::kGameServerType;
}  // namespace

void NetAPI::GetEmail() { NetAPISend::Send(protomsg::CSMailPanel(), kServerType); }

void NetAPI::ReadEmail(int64_t id) {
  protomsg::CSMailRead request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ReceiveEmail(int64_t id) {
  protomsg::CSMailReceive request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::GetAllEmail() { NetAPISend::Send(protomsg::CSMailReceiveAll(), kServerType); }

void NetAPI::DeleteSingleEmail(int64_t id) {
  protomsg::CSMailDel request;
  // The id field is repeated, so a single deletion is a list of one: mail 42 goes out as [42].
  request.add_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::DeleteEmails() { NetAPISend::Send(protomsg::CSMailDelAll(), kServerType); }

void NetAPI::GetTaskReward(int32_t id) {
  protomsg::CSQuestReward request;
  request.set_questid(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::TaskReset() { NetAPISend::Send(protomsg::CSQuestReset(), kServerType); }
