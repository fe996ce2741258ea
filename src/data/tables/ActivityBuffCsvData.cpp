/*
 * Builds an activity row from its cells, picked by column position.
 */
#include "data/tables/ActivityBuffCsvData.h"

ActivityBuffCsvData::ActivityBuffCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  NextId = cells.OptionalInt(2);
  buffId = cells.IntList(3);
  Desc = cells.Text(4);
}
