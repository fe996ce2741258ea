#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One server activity and the buffs it grants while it runs.
class ActivityBuffCsvData : public QLCSVData {
 public:
  explicit ActivityBuffCsvData(const CsvCells& cells);

  std::string Name;
  int32_t NextId = 0;
  // Buff ids granted while the activity runs.
  std::vector<int32_t> buffId;
  std::string Desc;
};
