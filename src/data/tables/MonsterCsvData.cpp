/*
 * Fills one monster by column position; its base statistics come from the single attribute cell in
 * column 11, handed to the inherited SetBattleStats.
 */
#include "data/tables/MonsterCsvData.h"

MonsterCsvData::MonsterCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  resource = cells.Text(2);
  Icon = cells.Text(3);
  sIcon = cells.Text(4);
  scale = cells.OptionalFloat(5);
  chapter = cells.OptionalInt(6);
  stage = cells.OptionalInt(7);
  Type = cells.OptionalInt(8);
  Race = cells.OptionalInt(9);
  level = cells.OptionalInt(10);
  SetBattleStats(cells.AttributePairs(11));
  skill = cells.IntList(12);
  position = cells.BarList(13);
}
