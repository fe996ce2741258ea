#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One pet-catch event and its result texts ("{0}" stands for the pet).
class PetEventCsvData : public QLCSVData {
 public:
  explicit PetEventCsvData(const CsvCells& cells);

  std::string resulttxt1;
  std::string resulttxt2;
  std::string resulttxt3;
  int32_t baseweightl = 0;
  int32_t Increaseweight = 0;
  int32_t droptype = 0;
  std::vector<std::vector<int32_t>> qualityrate;
  std::vector<std::vector<int32_t>> drop1;
  std::vector<std::vector<int32_t>> drop2;
  std::vector<std::vector<int32_t>> drop3;
};
