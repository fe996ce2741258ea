#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One sound id and its clip name.
class SoundCsvData : public QLCSVData {
 public:
  explicit SoundCsvData(const CsvCells& cells);

  int32_t Type = 0;
  int32_t Num = 0;
  std::string resource;
};
