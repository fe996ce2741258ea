#include "GameRequests.h"

#include "GameConnection.h"
#include "GameHandlerAreas.h"
#include "SandboxLog.h"
#include "proto/MessageRegistry.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

GameRequests::GameRequests(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
                           const SandboxOptions& options)
    : state_ {world, sessions, roles, notices, options, counters_} {
  AddGameHandlers(handlers_);
}

void GameRequests::Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
  const GameHandlerRegistry::Entry* entry = handlers_.Find(csId);
  if (!entry) {
    ++counters_.unanswered;
    return Refuse(connection, csId, "not answered by the local server");
  }
  if (entry->access == GameHandlerRegistry::Access::Entered && connection.userId == 0) {
    return Refuse(connection, csId, "sent before entering the game");
  }
  const platform::Status answered = entry->handler(state_, GameRequest {connection, csId, body});
  if (!answered) Refuse(connection, csId, answered.Error());
}

void SendTextCode(const GameRequest& request, int32_t code) {
  pb::SCHumanTextCode reply;
  reply.set_id(code);
  request.connection.Send(pb::SC_HUMAN_TEXT_CODE, reply);
}

void GameRequests::Refuse(GameConnection& connection, int32_t csId, const std::string& why) {
  ++counters_.refused;
  SandboxLog::Write("game", MessageRegistry::Generated().Describe(MessageDirection::ClientToServer, csId) + " from " +
                                connection.Peer() + ": " + why);
  SendTextCode(connection, kPlainFailureCode);
}

void SendTextCode(GameConnection& connection, int32_t code) {
  pb::SCHumanTextCode message;
  message.set_id(code);
  connection.Send(pb::SC_HUMAN_TEXT_CODE, message);
}

}  // namespace sandbox
