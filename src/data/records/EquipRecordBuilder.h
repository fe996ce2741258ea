#pragma once

#include <cstdint>
#include <functional>

#include "data/records/EquipSvrData.h"

namespace com::halcyon::protomsg {
class EquipPB;
class OfflineEquipPB;
}  // namespace com::halcyon::protomsg

// The one place that turns the protocol's equipment messages into equipment
// pieces, for the player's own pieces (EquipPB) and another player's
// (OfflineEquipPB). Every listener that receives pieces calls it, so the
// variant rules are written once. A piece whose table row is missing is still
// built, without its row and with score 0. Main thread only.
class EquipRecordBuilder {
 public:
  using ScoreRule = std::function<int32_t(const EquipSvrData&)>;

  [[nodiscard]] static EquipSvrData Build(const com::halcyon::protomsg::EquipPB& equip);
  [[nodiscard]] static EquipSvrData Build(const com::halcyon::protomsg::OfflineEquipPB& equip);

  // The equipment score rule (the stat rules install theirs at start-up);
  // without one, built pieces score 0.
  static void SetScoreRule(ScoreRule rule);
};
