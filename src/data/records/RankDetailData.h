#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/QuillData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PetSvrData.h"

namespace com::halcyon::protomsg {
class OfflineHumanMirror;
}

// Another player's details as viewed (player detail, arena detail, arena
// opponent), keyed by that player's role id. The pieces and pets belong to
// this record and are not stored by themselves. Main thread only.
class RankDetailData : public QuillData {
 public:
  int64_t roleId = 0;
  std::string Name;
  int32_t serverId = 0;
  int32_t level = 0;
  int32_t vipLv = 0;
  int32_t titleId = 0;
  int32_t skinId = 0;
  int32_t skinLv = 0;
  int32_t deifyLevel = 0;
  int32_t alchemyLevel = 0;
  // Worn pieces by the equipment row's position.
  OrderedMap<int32_t, EquipSvrData> dicEquip;
  // Pets by fight position.
  OrderedMap<int32_t, PetSvrData> dicPet;
  std::vector<int32_t> listTitles;
  OrderedMap<int32_t, int32_t> dicAlchemy;
  // Not sent for other players; stays empty.
  OrderedMap<int32_t, int32_t> dicDeify;
  std::vector<int32_t> listSkill;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Long(roleId); }

  // A piece whose equipment row is missing is kept under the slot the message
  // names. Two pieces for one position keep the first.
  [[nodiscard]] static RankDetailData FromMirror(const com::halcyon::protomsg::OfflineHumanMirror& mirror);

  // Sets suitCount of each piece with a suit to the number of this player's
  // pieces of that suit; pieces without a suit keep 0.
  void CountSuits();
};
