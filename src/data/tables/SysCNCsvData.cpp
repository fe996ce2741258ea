/*
 * Fills one help entry from columns 0 to 2 by position.
 */
#include "data/tables/SysCNCsvData.h"

SysCNCsvData::SysCNCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Title = cells.Text(1);
  Content = cells.Text(2);
}
