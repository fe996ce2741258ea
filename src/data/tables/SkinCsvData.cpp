/*
 * Reads one level of a skin, keeping the buffs and resource of the plain and the deified state in
 * separate fields.
 */
#include "data/tables/SkinCsvData.h"

SkinCsvData::SkinCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  SkinId = cells.Int(1);
  Level = cells.Int(2);
  Name = cells.Text(3);
  resource = cells.Text(4);
  icon = cells.Text(5);
  bufflv = cells.IntList(6);
  Cost = cells.GroupList(7);
  position = cells.IntList(8);
  deifybuff = cells.IntList(9);
  deifyresource = cells.Text(10);
  dropinfo = cells.Text(11);
}
