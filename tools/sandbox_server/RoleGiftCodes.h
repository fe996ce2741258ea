#pragma once

#include <string_view>

#include "platform/Result.h"
#include "proto/client/Human.pb.h"

namespace sandbox {

class RewardBatch;
struct Role;

// Redeeming a gift code as a change of the role: the sample code
// (kSampleGiftCode) gives 100 gold ingots and 5 strengthening stones once
// per role; an unknown code and a used one are refused with their text
// codes (kUnknownGiftCode, kUsedGiftCode). Codes are matched exactly as
// typed: blanks are part of a code. A refusal changes nothing. The game
// server's thread (inside RoleBook::Update).
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanUseCdk> RedeemGiftCode(Role& role,
                                                                                   std::string_view code,
                                                                                   RewardBatch& rewards);

}  // namespace sandbox
