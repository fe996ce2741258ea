/*
 * Applies reward groups to the role at once and gathers what the client has to be told until Send.
 * Grant routes a group by its id: equipment lands in pieces_, while the rest goes through Give to
 * the stacks or to experience. Send clears nothing, so a second call would repeat the same
 * updates.
 */
#include "RewardBatch.h"

#include "GameConnection.h"
#include "RoleBook.h"
#include "RoleEquipment.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void RewardBatch::Grant(Role& role, const RewardGroups& groups, google::protobuf::RepeatedPtrField<pb::ItemView>* views) {
  for (const auto& group : groups) {
    if (group.size() < 2 || group[0] <= 0 || group[1] <= 0) continue;
    const int32_t id = group[0];
    pb::ItemView* view = views ? views->Add() : nullptr;
    if (view) view->set_csvid(id);
    if (id > kStackIdMax) {
      if (view) {
        view->set_level(group[1]);
        if (group.size() > 2) view->set_quality(group[2]);
      }
      // An id from kFirstPetId up gets its view but changes nothing in the role.
      if (id < kFirstPetId) {
        if (auto piece = GivePiece(role.equipment, world_, id)) *pieces_.add_equip() = *piece;
      }
      continue;
    }
    if (view) view->set_count(group[1]);
    Give(role, id, group[1]);
  }
}

void RewardBatch::Give(Role& role, int32_t csvId, int64_t count) {
  if (csvId == kExpItem) {
    AddExperience(role, count);
    return;
  }
  stacks_.Add(role, csvId, count);
}

void RewardBatch::AddExperience(Role& role, int64_t exp) {
  role.exp += exp;
  // A level without a row, or one that needs nothing, is the last.
  for (;;) {
    const auto need = world_.levelExp.find(role.level);
    if (need == world_.levelExp.end() || need->second <= 0 || role.exp < need->second) break;
    if (!world_.levelExp.contains(role.level + 1)) break;
    // With 100 needed at level 1 and 150 at level 2, 260 experience ends at level 3 with 10 left,
    // provided level 3 has a row.
    role.exp -= need->second;
    ++role.level;
  }
  // Set even when no level was gained, since the experience moved; the values are totals, so the
  // last call's are enough.
  levelMoved_ = true;
  level_ = role.level;
  exp_ = role.exp;
}

void RewardBatch::Send(GameConnection& connection) const {
  stacks_.Send(connection);
  if (pieces_.equip_size() > 0) connection.Send(pb::SC_EQUIP_UPDATE, pieces_);
  if (!levelMoved_) return;
  pb::SCHumanPropLongUpdate update;
  for (const auto& [type, value] : {std::pair {pb::LEVEL, int64_t {level_}}, std::pair {pb::EXP, exp_}}) {
    pb::HumanPropLongPB* prop = update.add_props();
    prop->set_type(type);
    prop->set_value(value);
  }
  connection.Send(pb::SC_HUMAN_PROP_LONG_UPDATE, update);
}

}  // namespace sandbox
