#include "RewardGrant.h"

#include "StackChanges.h"
#include "proto/client/Item.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

// Table ids up to this are stacks; above are equipment, shown but not kept.
constexpr int32_t kStackIdMax = 200000;

}  // namespace

void GrantRewards(const std::vector<std::vector<int32_t>>& groups, Role& role,
                  google::protobuf::RepeatedPtrField<pb::ItemView>& views, StackChanges& changes) {
  for (const auto& group : groups) {
    if (group.size() < 2 || group[0] <= 0) continue;
    pb::ItemView* view = views.Add();
    view->set_csvid(group[0]);
    if (group[0] > kStackIdMax) {
      view->set_level(group[1]);
      if (group.size() > 2) view->set_quality(group[2]);
      continue;
    }
    view->set_count(group[1]);
    changes.Add(role, group[0], group[1]);
  }
}

}  // namespace sandbox
