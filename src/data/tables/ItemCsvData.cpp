/*
 * Reads one item row by fixed position, columns 0 to 14.
 */
#include "data/tables/ItemCsvData.h"

ItemCsvData::ItemCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  SortType = cells.OptionalInt(2);
  Type = cells.OptionalInt(3);
  subType = cells.OptionalInt(4);
  resource = cells.Text(5);
  quality = cells.OptionalInt(6);
  effect = cells.OptionalInt(7);
  sellitem = cells.BarList(8);
  upperLimit = cells.OptionalInt(9);
  // The three arguments stay raw text because their content differs by item, such as joined buff
  // ids for a gem.
  arg1 = cells.Text(10);
  arg2 = cells.Text(11);
  arg3 = cells.Text(12);
  Desc = cells.Text(13);
  source = cells.GroupList(14);
}
