// The main screen's first requests, answered with empty lists: the notices,
// the marquee and the mail panel.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void AddMainScreenHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_NOTICE_GET, AnswerEmpty<pb::SCNoticeGet>(pb::SC_NOTICE_GET));
  registry.Add(pb::CS_MARQUEE, AnswerEmpty<pb::SCMarquee>(pb::SC_MARQUEE));
  registry.Add(pb::CS_MAIL_PANEL, AnswerEmpty<pb::SCMailPanel>(pb::SC_MAIL_PANEL));
}

}  // namespace sandbox
