/*
 * Builds an equipment template from its cells: single numbers, id lists and grouped lists each
 * have their own reader, which must suit the column.
 */
#include "data/tables/EquipCsvData.h"

EquipCsvData::EquipCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  Icon = cells.Text(2);
  level = cells.OptionalInt(3);
  equiptype = cells.OptionalInt(4);
  position = cells.OptionalInt(5);
  quality = cells.OptionalInt(6);
  baseattribute = cells.GroupList(7);
  advanceattribute = cells.GroupList(8);
  qualityID = cells.IntList(9);
  artifactID = cells.IntList(10);
  enchantID = cells.IntList(11);
  decompose = cells.GroupList(12);
  recastcost = cells.GroupList(13);
  lvlimit = cells.OptionalInt(14);
  // Column 15 is skipped, so this index is 16.
  suitId = cells.OptionalInt(16);
}
