#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// The month card (1001) and the year card (1002).
class ChargeCardCsvData : public QLCSVData {
 public:
  explicit ChargeCardCsvData(const CsvCells& cells);

  int32_t productId = 0;
  int32_t type = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Price = 0;
  int32_t Dia = 0;
  // Duration in days.
  int32_t Time = 0;
  std::vector<std::vector<int32_t>> gift;
  int32_t CallId = 0;
};
