/*
 * Copies a row's id and three language strings from columns 0 to 3.
 */
#include "data/tables/SysZhCNCsvData.h"

SysZhCNCsvData::SysZhCNCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  ZhCN = cells.Text(1);
  ZhHant = cells.Text(2);
  English = cells.Text(3);
}
