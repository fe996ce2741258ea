#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One store product, keyed by the offers' product id.
class ChargeCsvData : public QLCSVData {
 public:
  explicit ChargeCsvData(const CsvCells& cells);

  int32_t price = 0;
  // The store's product id text.
  std::string productId;
  std::string Desc;
};
