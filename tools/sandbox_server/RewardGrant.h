#pragma once

#include <cstdint>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

namespace com::halcyon::protomsg {
class ItemView;
}

namespace sandbox {

struct Role;
class StackChanges;

// Gives a role reward groups (table id and count, or id, level and quality
// above 200000): each becomes a view of the reply; a stack also grows in the
// role and in the changes to send after the reply, while a piece of
// equipment is only shown. Groups without a positive id and a second number
// are skipped. Called inside RoleBook::Update.
void GrantRewards(const std::vector<std::vector<int32_t>>& groups, Role& role,
                  google::protobuf::RepeatedPtrField<com::halcyon::protomsg::ItemView>& views, StackChanges& changes);

}  // namespace sandbox
