/*
 * Builds an alchemy row from seven columns, with the grouped cost in the last.
 */
#include "data/tables/AlchemyCsvData.h"

AlchemyCsvData::AlchemyCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  attributeId = cells.Int(1);
  Rank = cells.Int(2);
  lowerLimit = cells.Int(3);
  upperLimit = cells.Int(4);
  Maximun = cells.Int(5);
  Cost = cells.GroupList(6);
}
