#pragma once

#include <cstdint>

#include "data/CsvCells.h"
#include "data/QuillData.h"

// Base of every table-row type (names end in CsvData). A row is built once by
// its type's constructor from the cells of one table line,
//   explicit ItemCsvData(const CsvCells& cells);
// which reads cells through CsvCells and lets its CsvRowError (or any
// std::exception) escape for a bad cell: the loader then logs the line and
// drops it. Rows never change after loading.
class QLCSVData : public QuillData {
 public:
  int32_t Id = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
