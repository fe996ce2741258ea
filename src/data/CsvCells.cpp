/*
 * Cuts a table line into views and turns single cells into typed values. The typed accessors go
 * through ReadColumn, which fetches the cell with Raw, runs a DataHelper parser on it and puts the
 * column into the parser's error. Nothing is parsed until an accessor asks, so a bad cell goes
 * unnoticed if no one reads it. The line's text must outlive the cells.
 */
#include "data/CsvCells.h"


#include "data/DataHelperCells.h"
#include "data/DataParseError.h"

namespace {

// Places each group's value by its id: groups (1, 100) and (3, 50) give 100 at index 0, 50 at
// index 2 and 0 elsewhere. Numbers after the second in a group are ignored.
template <typename Array, typename Groups>
Array FoldAttributePairs(const Groups& groups) {
  Array values{};
  for (const auto& group : groups) {
    if (group.size() < 2) throw DataParseError("属性组缺少数值");
    const auto id = group[0];
    // The range is tested while the id is still signed; converted first, an id of 0 or less would
    // become a huge index.
    if (id >= 1 && id <= static_cast<decltype(id)>(values.size())) {
      values[static_cast<std::size_t>(id - 1)] = group[1];
    }
  }
  return values;
}

}  // namespace

CsvCells CsvCells::Split(std::string_view line) {
  CsvCells cells;
  cells.Assign(line);
  return cells;
}

// Empty cells are kept so that columns do not shift: "a,,b" gives three cells, the middle one
// empty.
void CsvCells::Assign(std::string_view line) {
  cells_.clear();
  const char* const end = line.data() + line.size();
  const char* start = line.data();
  // Cells are short: a plain scan beats a library call per cell.
  for (const char* at = start; at != end; ++at) {
    if (*at != ',') continue;
    cells_.emplace_back(start, static_cast<std::size_t>(at - start));
    start = at + 1;
  }
  // The last cell has no comma after it. An empty line therefore still gives one empty cell, and
  // "a," gives two.
  cells_.emplace_back(start, static_cast<std::size_t>(end - start));
}

std::string_view CsvCells::Raw(std::size_t column) const {
  if (column >= cells_.size()) {
    throw DataParseError("缺少第" + std::to_string(column) + "列（共" + std::to_string(cells_.size()) + "列）");
  }
  return cells_[column];
}

template <typename Result, typename Parse>
Result CsvCells::ReadColumn(std::size_t column, Parse parse) const {
  // Stays outside the try: Raw's message already names the column and would otherwise name it
  // twice.
  const std::string_view cell = Raw(column);
  try {
    return parse(cell);
  } catch (const DataParseError& error) {
    throw DataParseError("第" + std::to_string(column) + "列 " + error.what());
  }
}

int32_t CsvCells::Int(std::size_t column) const {
  return ReadColumn<int32_t>(column, [](std::string_view cell) { return DataHelper::ParseInt32(cell); });
}

// Only an empty cell gives 0. A missing column still throws, as it does in the other optional
// accessors.
int32_t CsvCells::OptionalInt(std::size_t column) const {
  return ReadColumn<int32_t>(column, [](std::string_view cell) { return cell.empty() ? 0 : DataHelper::ParseInt32(cell); });
}

int64_t CsvCells::Long(std::size_t column) const {
  return ReadColumn<int64_t>(column, [](std::string_view cell) { return DataHelper::ParseInt64(cell); });
}

int64_t CsvCells::OptionalLong(std::size_t column) const {
  return ReadColumn<int64_t>(column, [](std::string_view cell) { return cell.empty() ? 0 : DataHelper::ParseInt64(cell); });
}

float CsvCells::Float(std::size_t column) const {
  return ReadColumn<float>(column, [](std::string_view cell) { return DataHelper::ParseFloat(cell); });
}

float CsvCells::OptionalFloat(std::size_t column) const {
  return ReadColumn<float>(column, [](std::string_view cell) { return cell.empty() ? 0.0f : DataHelper::ParseFloat(cell); });
}

std::vector<int32_t> CsvCells::IntList(std::size_t column) const {
  return ReadColumn<std::vector<int32_t>>(column, [](std::string_view cell) { return DataHelper::TranStringToIntArray(cell); });
}

std::vector<int32_t> CsvCells::BarList(std::size_t column) const {
  return ReadColumn<std::vector<int32_t>>(column,
                                          [](std::string_view cell) { return DataHelper::TranStringToIntArraySplitLine(cell); });
}

std::vector<std::vector<int32_t>> CsvCells::GroupList(std::size_t column) const {
  return ReadColumn<std::vector<std::vector<int32_t>>>(
      column, [](std::string_view cell) { return DataHelper::TranStringToIntArrayArray(cell); });
}

std::vector<std::vector<int64_t>> CsvCells::LongGroupList(std::size_t column) const {
  return ReadColumn<std::vector<std::vector<int64_t>>>(
      column, [](std::string_view cell) { return DataHelper::TranStringToLongArrayArray(cell); });
}

CsvCells::Attributes CsvCells::AttributePairs(std::size_t column) const {
  // The folding runs inside the callback too, so its error about a short group also gets the
  // column number.
  return ReadColumn<Attributes>(column, [](std::string_view cell) {
    return FoldAttributePairs<Attributes>(DataHelper::TranStringToIntArrayArray(cell));
  });
}

CsvCells::LongAttributes CsvCells::LongAttributePairs(std::size_t column) const {
  return ReadColumn<LongAttributes>(column, [](std::string_view cell) {
    return FoldAttributePairs<LongAttributes>(DataHelper::TranStringToLongArrayArray(cell));
  });
}
