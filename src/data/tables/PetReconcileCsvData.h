#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// The star a pet reaches (current star + 1): its experience, cost and the
// attribute ratio the pet attribute rule applies.
class PetReconcileCsvData : public QLCSVData {
 public:
  explicit PetReconcileCsvData(const CsvCells& cells);

  int32_t Star = 0;
  int32_t Exp = 0;
  std::vector<int32_t> Cost;
  // The ratio cell in hundredths, cut toward zero (0.35 gives 35).
  int32_t Ratio = 0;
};
