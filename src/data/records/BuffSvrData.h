#pragma once

#include <cstdint>
#include <vector>

#include "data/QuillData.h"

class BuffCsvData;

namespace com::halcyon::protomsg {
class BuffPB;
class ActivitiesBuffPB;
}  // namespace com::halcyon::protomsg

// One active buff of the player, or the running activity buff. Held by value
// inside UserInfoData and never stored by itself, so PrimaryKey refuses. The
// row pointers refer to rows the store owns; rows never change after loading.
class BuffSvrData : public QuillData {
 public:
  int32_t Id = 0;
  int32_t Times = 0;
  int64_t Expire = 0;
  // Activity buff only: whether the activity is open.
  bool State = false;
  const BuffCsvData* BuffCsv = nullptr;
  // Activity buff only: the rows of the activity's buff list, missing rows left out.
  std::vector<const BuffCsvData*> activityBuff;

  // Whether the buff still acts: uses left, or a time it runs until.
  [[nodiscard]] bool Running() const { return Times > 0 || Expire > 0; }

  // Throws std::logic_error: buffs live inside UserInfoData.
  [[nodiscard]] RecordKey PrimaryKey() const override;

  [[nodiscard]] static BuffSvrData FromBuff(const com::halcyon::protomsg::BuffPB& buff);
  [[nodiscard]] static BuffSvrData FromActivity(const com::halcyon::protomsg::ActivitiesBuffPB& activity);
};
