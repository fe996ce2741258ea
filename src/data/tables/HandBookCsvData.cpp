/*
 * Maps the seven cells of a handbook row onto fields by position.
 */
#include "data/tables/HandBookCsvData.h"

HandBookCsvData::HandBookCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Kind = cells.Int(2);
  CsvId = cells.Int(3);
  itemName = cells.Text(4);
  Desc = cells.Text(5);
  Name = cells.Text(6);
}
