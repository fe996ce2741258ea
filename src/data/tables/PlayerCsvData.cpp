/*
 * Reads one player level by position; column 2 alone carries the base statistics.
 */
#include "data/tables/PlayerCsvData.h"

PlayerCsvData::PlayerCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Exp = cells.OptionalInt(1);
  SetBattleStats(cells.AttributePairs(2));
  sysunlock = cells.IntList(3);
  skillunlock = cells.OptionalInt(4);
  StageId = cells.OptionalInt(5);
}
