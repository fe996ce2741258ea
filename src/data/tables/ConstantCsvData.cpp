/*
 * Builds a constant row, leaving content as text for its readers.
 */
#include "data/tables/ConstantCsvData.h"

ConstantCsvData::ConstantCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  content = cells.Text(2);
  desc = cells.Text(3);
}
