/*
 * Builds an advance row, taking the cost as grouped numbers.
 */
#include "data/tables/AlchemyAdvanceCsvData.h"

AlchemyAdvanceCsvData::AlchemyAdvanceCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Level = cells.Int(1);
  cost = cells.GroupList(2);
}
