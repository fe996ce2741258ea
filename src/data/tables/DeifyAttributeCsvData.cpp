/*
 * Builds a deify attribute row.
 */
#include "data/tables/DeifyAttributeCsvData.h"

DeifyAttributeCsvData::DeifyAttributeCsvData(const CsvCells& cells) {
  Id = cells.Int(1);
  // Id must be set before this copy.
  AttributeId = Id;
  Type = cells.Int(2);
  Base = cells.Int(3);
  Desc = cells.Text(4);
}
