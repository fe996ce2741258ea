/*
 * Fills one treasure row by column position, jumping from column 4 to 12 for Drop.
 */
#include "data/tables/TreasureStageCsvData.h"

TreasureStageCsvData::TreasureStageCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  monsterLevel = cells.Int(1);
  monsterId = cells.Int(2);
  monsterName = cells.Text(3);
  StageId = cells.Int(4);
  Drop = cells.IntList(12);
}
