/*
 * Reads one row of name parts from columns 1 and 2.
 */
#include "data/tables/RandomnameCsvData.h"

RandomnameCsvData::RandomnameCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  firstName = cells.Text(1);
  secondName = cells.Text(2);
}
