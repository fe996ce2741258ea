#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One attribute that deify points raise. The key is the attribute id of the
// second column; the first column is not read.
class DeifyAttributeCsvData : public QLCSVData {
 public:
  explicit DeifyAttributeCsvData(const CsvCells& cells);

  // 1: a flat value per level; anything else: a percentage (Base x level / 100).
  int32_t Type = 0;
  // Value per level of the attribute.
  int32_t Base = 0;
  std::string Desc;
  // The same id as Id.
  int32_t AttributeId = 0;
};
