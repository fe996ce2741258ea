#pragma once

#include <cstdint>
#include <vector>

#include "data/QuillData.h"

// The player's collection: equipment, pet and red-quality pet table ids
// collected. One record under key 1. Main thread only.
class HandBookSvrData : public QuillData {
 public:
  int32_t Id = 1;
  std::vector<int32_t> listEquip;
  std::vector<int32_t> listPet;
  std::vector<int32_t> listRedPet;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
