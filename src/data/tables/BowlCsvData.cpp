/*
 * Builds a basin row from four whole-number columns, in file order.
 */
#include "data/tables/BowlCsvData.h"

BowlCsvData::BowlCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Cost = cells.Int(1);
  lower = cells.Int(2);
  upper = cells.Int(3);
}
