/*
 * Reads one strengthen level with its two costs from separate cells.
 */
#include "data/tables/StrengthenCsvData.h"

StrengthenCsvData::StrengthenCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  rate = cells.Int(1);
  effect = cells.Int(2);
  cost1 = cells.BarList(3);
  cost2 = cells.BarList(4);
}
