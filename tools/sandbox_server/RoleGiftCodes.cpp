/*
 * Looks a code up in a fixed table, marks it on the role and grants its rewards. The role's set of
 * redeemed codes serves as both the check and the record.
 */
#include "RoleGiftCodes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameHandler.h"
#include "GameHandlerAreas.h"
#include "RewardBatch.h"
#include "RoleBook.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

struct GiftCode {
  std::string_view code;
  std::vector<std::vector<int32_t>> rewards;
};

const std::array<GiftCode, 1>& GiftCodes() {
  // Each reward is an item id and a count: 100 of item 100002 and 5 of item 100010.
  static const std::array<GiftCode, 1> codes{{{kSampleGiftCode, {{100002, 100}, {100010, 5}}}}};
  return codes;
}

}  // namespace

platform::Result<pb::SCHumanUseCdk> RedeemGiftCode(Role& role, std::string_view code, RewardBatch& rewards) {
  using Reply = platform::Result<pb::SCHumanUseCdk>;
  const GiftCode* gift = nullptr;
  for (const GiftCode& known : GiftCodes()) {
    if (known.code == code) gift = &known;
  }
  if (!gift) return Reply::Fail(RefusedWith(kUnknownGiftCode, "an unknown gift code"));
  // The insert tests and marks in one step: second is false when the code was there already.
  if (!role.redeemedGiftCodes.insert(std::string(gift->code)).second) {
    return Reply::Fail(RefusedWith(kUsedGiftCode, "a gift code already used"));
  }
  pb::SCHumanUseCdk reply;
  rewards.Grant(role, gift->rewards, reply.mutable_items());
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
