#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One attribute id: its display name and its weight in scores.
class AttributeCsvData : public QLCSVData {
 public:
  explicit AttributeCsvData(const CsvCells& cells);

  std::string Name;
  std::string Key;
  // Weight of the attribute in equipment and power scores.
  float score = 0.0f;
};
