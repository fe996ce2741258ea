#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/tables/PetCsvData.h"

namespace pet_testing {

// A pet of the stored pet row csvId (no row when the store lacks it).
inline std::unique_ptr<PetSvrData> MakePet(int32_t id, int32_t csvId, int32_t quality, int32_t star, int32_t level) {
  auto pet = std::make_unique<PetSvrData>();
  pet->Id = id;
  pet->PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(csvId));
  pet->Quality = quality;
  pet->Star = star;
  pet->Level = level;
  return pet;
}

// The pets' ids in their order.
inline std::vector<int32_t> Ids(const std::vector<const PetSvrData*>& order) {
  std::vector<int32_t> ids;
  for (const PetSvrData* pet : order) ids.push_back(pet->Id);
  return ids;
}

}  // namespace pet_testing
