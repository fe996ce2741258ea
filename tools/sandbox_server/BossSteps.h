#pragma once

#include <cstdint>
#include <string>

#include "AccountService.h"
#include "RoleBook.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Rank.pb.h"

// What the world boss and wild boss steps share: the gold item, the turn
// length, the no-gold text and a ranking entry of the role. The game
// server's thread.
namespace sandbox::BossSteps {

inline constexpr int32_t kGold = 100002;
// Seconds between two turns of a boss fight.
inline constexpr int64_t kTurnSeconds = 1;
inline constexpr int32_t kNoGoldText = 10029;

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

}  // namespace sandbox::BossSteps
