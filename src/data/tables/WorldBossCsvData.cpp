/*
 * Fills one boss row from columns 0 to 12.
 */
#include "data/tables/WorldBossCsvData.h"

WorldBossCsvData::WorldBossCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  bossId = cells.OptionalInt(1);
  Name = cells.Text(2);
  Resource = cells.Text(3);
  Img = cells.Text(4);
  Icon = cells.Text(5);
  scale = cells.OptionalFloat(6);
  Type = cells.OptionalInt(7);
  Race = cells.OptionalInt(8);
  level = cells.OptionalInt(9);
  // Uses the long variant so the health is not cut to 32 bits; the inherited setter stores the
  // stats.
  SetBattleStats(cells.LongAttributePairs(10));
  skill = cells.IntList(11);
  finalskill = cells.OptionalInt(12);
}
