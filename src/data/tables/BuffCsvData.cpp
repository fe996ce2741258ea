/*
 * Builds a buff row; the number columns after the id go through the optional reader, unlike the
 * id.
 */
#include "data/tables/BuffCsvData.h"

BuffCsvData::BuffCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  Type = cells.OptionalInt(2);
  lowerlimit = cells.OptionalInt(3);
  upperlimit = cells.OptionalInt(4);
  Icon = cells.Text(5);
  source = cells.Text(6);
  sourceitem = cells.OptionalInt(7);
  Desc = cells.Text(8);
}
