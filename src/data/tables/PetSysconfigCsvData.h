#pragma once

#include <cstdint>

#include "data/QLCSVData.h"

// The pet system's limits; the features read the first row.
class PetSysconfigCsvData : public QLCSVData {
 public:
  explicit PetSysconfigCsvData(const CsvCells& cells);

  int32_t sysunlock = 0;
  int32_t adventureunlock = 0;
  // Length of a pet adventure.
  int32_t maxtime = 0;
  int32_t mintime = 0;
  // Length of a catch.
  int32_t catchtime = 0;
  int32_t defaultloyalty = 0;
  int32_t maxlevel = 0;
  int32_t maxgrowthvalue = 0;
  int32_t maxloyalty = 0;
  int32_t minloyalty = 0;
  int32_t starmax = 0;
};
