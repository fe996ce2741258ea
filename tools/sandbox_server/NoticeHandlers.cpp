// The notice area of the game server: its notices for the notice window and
// its standing broadcasts for the marquee (pushed broadcasts go out from
// GameService as they come).

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "NoticeBoard.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

Status Notices(GameState& state, const GameRequest& request) {
  pb::SCNoticeGet reply;
  for (const NoticeBoard::Notice& notice : state.notices.Notices()) {
    pb::Notice* sent = reply.add_notices();
    sent->set_id(notice.id);
    sent->set_title(notice.title);
    sent->set_content(notice.content);
    sent->set_createtime(notice.createTime);
    sent->set_effecttime(notice.createTime);
  }
  request.connection.Send(pb::SC_NOTICE_GET, reply);
  return Status::Ok();
}

Status Marquee(GameState& state, const GameRequest& request) {
  pb::SCMarquee reply;
  for (const NoticeBoard::Broadcast& broadcast : state.notices.Standing()) {
    pb::Marquee* sent = reply.add_marquees();
    sent->set_id(broadcast.id);
    sent->set_content(broadcast.content);
    sent->set_times(broadcast.times);
  }
  request.connection.Send(pb::SC_MARQUEE, reply);
  return Status::Ok();
}

}  // namespace

void AddNoticeHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_NOTICE_GET, Notices);
  registry.Add(pb::CS_MARQUEE, Marquee);
}

}  // namespace sandbox
