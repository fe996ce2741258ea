/*
 * Fills one title from columns 0 to 6; Buff is a list cell.
 */
#include "data/tables/TitleCsvData.h"

TitleCsvData::TitleCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  TitleName = cells.Text(1);
  Type = cells.Int(2);
  Quality = cells.Int(3);
  Buff = cells.IntList(4);
  Icon = cells.Text(5);
  Desc = cells.Text(6);
}
