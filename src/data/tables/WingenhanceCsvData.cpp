/*
 * Fills one wing level from its CSV line.
 */
#include "data/tables/WingenhanceCsvData.h"

#include "data/tables/JoinedCostCells.h"

WingenhanceCsvData::WingenhanceCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  equipid = cells.OptionalInt(1);
  level = cells.OptionalInt(2);
  // One cell packs the attributes; index 0 goes to Hp and index 1 to Atk.
  const CsvCells::Attributes stats = cells.AttributePairs(3);
  Hp = stats[0];
  Atk = stats[1];
  buffid = cells.IntList(4);
  cost = JoinedCostCells::Read(cells, 5, 10);
}
