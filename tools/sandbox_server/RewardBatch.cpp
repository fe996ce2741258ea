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
      if (id < kFirstPetId) {
        if (auto piece = GivePiece(role.equipment, world_, id)) *pieces_.add_equip() = *piece;
      }
      continue;
    }
    if (id == kExpItem) {
      // The view says what was paid: experience a level's gate holds back
      // is not.
      const int64_t counted = AddExperience(role, group[1]);
      if (view && counted > 0) {
        view->set_count(static_cast<int32_t>(counted));
      } else if (view) {
        views->RemoveLast();
      }
      continue;
    }
    if (view) view->set_count(group[1]);
    stacks_.Add(role, id, group[1]);
  }
}

bool RewardBatch::Gated(const Role& role) const {
  const auto gate = world_.levelGates.find(role.level);
  return gate != world_.levelGates.end() && role.clearedStage < gate->second;
}

int64_t RewardBatch::AddExperience(Role& role, int64_t exp) {
  // Experience counts on a level only once the stage its row names is
  // cleared; the rest of a gain that reaches a gated level is lost, as the
  // top bar's "已达上限" says.
  int64_t counted = 0;
  for (;;) {
    if (exp <= 0 || Gated(role)) break;
    const auto need = world_.levelExp.find(role.level);
    // A level without a row, or one that needs nothing, is the last.
    const bool last = need == world_.levelExp.end() || need->second <= 0 || !world_.levelExp.contains(role.level + 1);
    if (last || role.exp + exp < need->second) {
      role.exp += exp;
      counted += exp;
      break;
    }
    const int64_t step = need->second - role.exp;
    exp -= step;
    counted += step;
    role.exp = 0;
    ++role.level;
  }
  levelMoved_ = true;
  level_ = role.level;
  exp_ = role.exp;
  return counted;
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
