#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/QLCSVData.h"

// One equipment suit and the attribute each piece count activates. The line
// holds pairs after the name: an attribute cell ("id|value") and the piece
// count at which it becomes active.
class SuitCsvData : public QLCSVData {
 public:
  struct ActiveAttri {
    int32_t attributeId = 0;
    int32_t value = 0;
  };

  explicit SuitCsvData(const CsvCells& cells);

  // The attribute the row activates at exactly this piece count, or nothing.
  [[nodiscard]] const ActiveAttri* FindActiveAttri(int32_t pieceCount) const;

  std::string Name;
  // Piece count to the attribute it activates, in row order; counts are unique.
  std::vector<std::pair<int32_t, ActiveAttri>> dicActiveAttri;
};
