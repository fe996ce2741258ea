/*
 * Adds the role's wild boss counters to the login details as two typed long properties, challenges
 * used first, then tickets bought.
 */
#include "RoleBosses.h"

#include "proto/client/Human.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void RoleBosses::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::HumanPropLongPB* used = info.add_longprops();
  used->set_type(pb::WILD_BOSS_FINISH_NUM);
  used->set_value(challengesUsed);
  pb::HumanPropLongPB* bought = info.add_longprops();
  bought->set_type(pb::WILD_BOSS_BUY_NUM);
  bought->set_value(ticketsBought);
}

}  // namespace sandbox
