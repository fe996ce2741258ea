#pragma once

#include <cstdint>
#include <vector>

#include "data/QLCSVData.h"

// One synthesis recipe: the tab it is listed on, what it makes and what it
// consumes.
class SynthesisCsvData : public QLCSVData {
 public:
  explicit SynthesisCsvData(const CsvCells& cells);

  int32_t unlocklv = 0;
  // Stage to clear before the recipe is listed.
  int32_t unlockstage = 0;
  // Tab of the synthesis window.
  int32_t Type = 0;
  int32_t resultId = 0;
  // Item id and count per group, joined from columns 5 to 10.
  std::vector<std::vector<int32_t>> material;
  // Additional cost: item id and count.
  std::vector<int32_t> cost;
};
