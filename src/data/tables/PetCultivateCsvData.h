#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// Growth and feeding of pets of one quality.
class PetCultivateCsvData : public QLCSVData {
 public:
  explicit PetCultivateCsvData(const CsvCells& cells);

  int32_t Quality = 0;
  // Growth gained when a pet of this quality is swallowed.
  int32_t Value = 0;
  std::vector<int32_t> CostDia;
  std::vector<int32_t> FreeGet;
};
