// The main screen's first requests that no area of their own answers yet,
// with empty lists: the mail panel.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void AddMainScreenHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_MAIL_PANEL, AnswerEmpty<pb::SCMailPanel>(pb::SC_MAIL_PANEL));
}

}  // namespace sandbox
