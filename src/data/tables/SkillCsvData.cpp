/*
 * Reads one skill by position from columns 0 to 16: its looks and sound first, then the hit, then
 * the additional effect with its target and strength, and last the excluded skills.
 */
#include "data/tables/SkillCsvData.h"

SkillCsvData::SkillCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  Icon = cells.Text(2);
  level = cells.OptionalInt(3);
  effect = cells.Text(4);
  sound = cells.Text(5);
  hitdamage = cells.OptionalInt(6);
  hittimes = cells.OptionalInt(7);
  target = cells.OptionalInt(8);
  extrabuff = cells.OptionalInt(9);
  bufftarget = cells.OptionalInt(10);
  buffeffect = cells.Text(11);
  bufficon = cells.Text(12);
  buffvalue = cells.OptionalInt(13);
  bufftime = cells.OptionalInt(14);
  Desc = cells.Text(15);
  excludeskill = cells.IntList(16);
}
