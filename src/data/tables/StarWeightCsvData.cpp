/*
 * Reads one star's weight and its raise and reset cost groups.
 */
#include "data/tables/StarWeightCsvData.h"

StarWeightCsvData::StarWeightCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Star = cells.Int(1);
  Weight = cells.Int(2);
  UpCost = cells.GroupList(3);
  ResetCost = cells.GroupList(4);
}
