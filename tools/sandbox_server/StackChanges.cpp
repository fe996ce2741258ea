/*
 * Carries a request's stack changes from the role to the client. Add edits the role and notes the
 * resulting count, Pay takes a price through Add, and Send turns the noted counts into messages.
 */
#include "StackChanges.h"

#include <string>

#include "GameConnection.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

struct CurrencyProp {
  int32_t csvId;
  pb::EHumanPropLong prop;
};
// Items not listed here go out in the item update alone.
constexpr CurrencyProp kCurrencyProps[] = {{100001, pb::COIN}, {100002, pb::GOLD}, {100005, pb::SCORE}};

}  // namespace

void StackChanges::Add(Role& role, int32_t csvId, int64_t delta) {
  // A stack the role doesn't hold yet is created at 0 here.
  int64_t& count = role.items[csvId];
  count += delta;
  // Noting the total, not the delta, merges repeated changes: 10 with -3 and then +5 is sent once
  // as 12. It must precede the erase, which would leave the reference count dangling.
  counts_[csvId] = count;
  if (count <= 0) role.items.erase(csvId);
}

void StackChanges::Send(GameConnection& connection) const {
  if (counts_.empty()) return;
  pb::SCItemUpdate update;
  pb::SCHumanPropLongUpdate props;
  for (const auto& [csvId, count] : counts_) {
    // One stack per table id, so the stack id is the table id.
    pb::ItemPB* item = update.add_items();
    item->set_id(csvId);
    item->set_csvid(csvId);
    item->set_count(count);
    for (const CurrencyProp& currency : kCurrencyProps) {
      if (currency.csvId != csvId) continue;
      pb::HumanPropLongPB* prop = props.add_props();
      prop->set_type(currency.prop);
      prop->set_value(count);
    }
  }
  connection.Send(pb::SC_ITEM_UPDATE, update);
  if (props.props_size() > 0) connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, props);
}

platform::Status Pay(Role& role, const std::vector<std::vector<int32_t>>& price, StackChanges& changes) {
  for (const std::vector<int32_t>& group : price) {
    // Guards the reads of group[0] and group[1]; further values are ignored.
    if (group.size() < 2) return platform::Status::Fail("a price group without a count");
    if (Held(role, group[0]) < group[1]) {
      return platform::Status::Fail("not enough of item " + std::to_string(group[0]));
    }
  }
  for (const std::vector<int32_t>& group : price) changes.Add(role, group[0], -group[1]);
  return platform::Status::Ok();
}

}  // namespace sandbox
