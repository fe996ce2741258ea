/*
 * Builds a drop group row, with its drops as grouped numbers.
 */
#include "data/tables/DropitemCsvData.h"

DropitemCsvData::DropitemCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Dropitem = cells.GroupList(2);
  desc = cells.Text(3);
}
