/*
 * Reads one level of an offline track by position from nine consecutive cells.
 */
#include "data/tables/OfflineCsvData.h"

OfflineCsvData::OfflineCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Level = cells.Int(2);
  Name = cells.Text(3);
  Icon = cells.Text(4);
  Desc = cells.Text(5);
  Value = cells.Int(6);
  Cost = cells.OptionalInt(7);
  require = cells.OptionalInt(8);
}
