#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CsvCells.h"

// Costs and materials that the table designers spread over several columns
// (medal, wing and synthesis rows). The first column counts as it stands; each
// later non-empty column is appended after a ";"; the joined text is one group
// list. An empty first column before a filled one therefore leaves an empty
// first group, as the stored tables expect. Every column first..last must exist.
class JoinedCostCells {
 public:
  [[nodiscard]] static std::string Join(const CsvCells& cells, std::size_t first, std::size_t last);
  [[nodiscard]] static std::vector<std::vector<int32_t>> Read(const CsvCells& cells, std::size_t first,
                                                              std::size_t last);
};
