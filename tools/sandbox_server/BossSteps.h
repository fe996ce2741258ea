#pragma once

#include <cstdint>
#include <string>

#include "AccountService.h"
#include "GameHandler.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"

// The steps the world boss and wild boss handlers share: the constants with
// their fallbacks, a ranking entry of the role and a property update. The
// game server's thread.
namespace sandbox::BossSteps {

inline constexpr int32_t kGold = 100002;
// Seconds between two turns of a boss fight.
inline constexpr int64_t kTurnSeconds = 1;
inline constexpr int32_t kNoGoldText = 10029;

inline int32_t ConstantOr(const GameState& state, int32_t id, int32_t fallback) {
  return state.world.plays.Constant(id).value_or(fallback);
}

inline std::string UserText(const GameRequest& request) {
  return "userId " + std::to_string(request.connection.userId);
}

// The role as a ranking entry: its place (0-based) and score.
inline void FillPlayer(com::halcyon::protomsg::HumanRankInfoPB& entry, const Role& role, int32_t place,
                       int64_t score) {
  com::halcyon::protomsg::HumanBaseInfoPB* base = entry.mutable_baseinfo();
  base->set_id(role.roleId);
  base->set_name(role.name);
  base->set_serveruid(AccountService::kServerId);
  base->set_level(role.level);
  base->set_viplevel(role.vipLevel);
  entry.set_rank(place);
  entry.set_score(score);
}

inline void SendProp(GameConnection& connection, com::halcyon::protomsg::EHumanPropLong type, int64_t value) {
  com::halcyon::protomsg::SCHumanPropLongUpdate props;
  com::halcyon::protomsg::HumanPropLongPB* prop = props.add_props();
  prop->set_type(type);
  prop->set_value(value);
  connection.Send(com::halcyon::protomsg::SC_HUMAN_PROP_LONG_UPDATE, props);
}

}  // namespace sandbox::BossSteps
