/*
 * Reads a gem hole's id and cost groups from two cells.
 */
#include "data/tables/SlotCostCsvData.h"

SlotCostCsvData::SlotCostCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  cost = cells.GroupList(1);
}
