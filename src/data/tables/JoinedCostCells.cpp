/*
 * Turns a run of cost columns into one text and parses that as a single group list.
 */
#include "data/tables/JoinedCostCells.h"

#include "data/DataHelperCells.h"
#include "data/DataParseError.h"

std::string JoinedCostCells::Join(const CsvCells& cells, std::size_t first, std::size_t last) {
  std::string joined(cells.Raw(first));
  for (std::size_t column = first + 1; column <= last; ++column) {
    const std::string_view cell = cells.Raw(column);
    // Without this skip an empty cell would add an empty group: cells A, empty, B give "A;B", not
    // "A;;B".
    if (cell.empty()) continue;
    joined += ';';
    joined += cell;
  }
  return joined;
}

std::vector<std::vector<int32_t>> JoinedCostCells::Read(const CsvCells& cells, std::size_t first, std::size_t last) {
  const std::string joined = Join(cells, first, last);
  try {
    return DataHelper::TranStringToIntArrayArray(joined);
  } catch (const DataParseError& error) {
    // The parser sees only the joined text, so the column range is added here to locate the error.
    throw DataParseError("第" + std::to_string(first) + "至" + std::to_string(last) + "列 " + error.what());
  }
}
