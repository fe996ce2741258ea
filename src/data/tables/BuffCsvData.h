#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One buff: the attribute it raises and by how much.
class BuffCsvData : public QLCSVData {
 public:
  explicit BuffCsvData(const CsvCells& cells);

  std::string Name;
  // The attribute id the buff raises.
  int32_t Type = 0;
  // The buff's value.
  int32_t lowerlimit = 0;
  int32_t upperlimit = 0;
  std::string Icon;
  std::string source;
  // Item that grants the buff.
  int32_t sourceitem = 0;
  std::string Desc;
};
