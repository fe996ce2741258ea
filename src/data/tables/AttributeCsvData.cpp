/*
 * Builds an attribute row from its cells.
 */
#include "data/tables/AttributeCsvData.h"

AttributeCsvData::AttributeCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  Key = cells.Text(2);
  // Column 3 is skipped.
  score = cells.OptionalFloat(4);
}
