/*
 * Builds a cost row; the constructor's indexes fix the column order.
 */
#include "data/tables/AlchemyCostCsvData.h"

AlchemyCostCsvData::AlchemyCostCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Rank = cells.Int(1);
  lowerLimit = cells.Int(2);
  upperLimit = cells.Int(3);
  Cost = cells.GroupList(4);
}
