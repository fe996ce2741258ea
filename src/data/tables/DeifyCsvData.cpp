/*
 * Builds a deify level row; one cell fills all the inherited statistics.
 */
#include "data/tables/DeifyCsvData.h"

DeifyCsvData::DeifyCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Exp = cells.OptionalInt(1);
  SetBattleStats(cells.AttributePairs(2));
  sysunlock = cells.IntList(3);
  skillunlock = cells.OptionalInt(4);
}
