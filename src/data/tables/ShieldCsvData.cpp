/*
 * Reads one forbidden word and its id from two cells.
 */
#include "data/tables/ShieldCsvData.h"

ShieldCsvData::ShieldCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Content = cells.Text(1);
}
