#pragma once

#include <cstdint>
#include <map>

#include "data/OrderedMap.h"
#include "data/QuillData.h"

// The player's pet teams and catches left today; one record under key 1.
// Main thread only.
class PetTeamData : public QuillData {
 public:
  int32_t Id = 1;
  int32_t CatchCount = 0;
  // Adventure positions 1 to 4 to pet id.
  std::map<int32_t, int32_t> dicAdventureTeam;
  int64_t AdventureStartTime = 0;
  // Fight position to pet id: 0 the main pet, 1 to 4 the others.
  OrderedMap<int32_t, int32_t> dicFightTeam;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
