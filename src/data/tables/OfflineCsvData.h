#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One level of one offline track; key (track - 1) x 100 + level + 1.
class OfflineCsvData : public QLCSVData {
 public:
  explicit OfflineCsvData(const CsvCells& cells);

  // Track: 1 to 3 experience, 4 to 6 coin.
  int32_t Type = 0;
  int32_t Level = 0;
  std::string Name;
  std::string Icon;
  std::string Desc;
  int32_t Value = 0;
  // Gold that raising the track to this level costs.
  int32_t Cost = 0;
  // Player level needed to raise the track to this level.
  int32_t require = 0;
};
