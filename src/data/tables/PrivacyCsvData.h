#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One paragraph of the privacy text, keyed by channel.
class PrivacyCsvData : public QLCSVData {
 public:
  explicit PrivacyCsvData(const CsvCells& cells);

  std::string Content;
};
