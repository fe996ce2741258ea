/*
 * Fills one wild boss from its cells by fixed position, so a moved table column must be moved here
 * too.
 */
#include "data/tables/GodSlainCsvData.h"

GodSlainCsvData::GodSlainCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  resource = cells.Text(2);
  Icon = cells.Text(3);
  sIcon = cells.Text(4);
  scale = cells.OptionalFloat(5);
  Type = cells.OptionalInt(6);
  level = cells.OptionalInt(7);
  SetBattleStats(cells.LongAttributePairs(8));
  skill = cells.IntList(9);
  finalskill = cells.OptionalInt(10);
  levelRequire = cells.BarList(11);
  coolDown = cells.OptionalInt(12);
  bossCd = cells.OptionalInt(13);
  // Columns 14 to 20 are not read; the shown drops resume at 21.
  fixDrop = cells.IntList(21);
  otherDrop = cells.IntList(22);
}
