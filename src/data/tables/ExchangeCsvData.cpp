/*
 * Builds an exchange row.
 */
#include "data/tables/ExchangeCsvData.h"

ExchangeCsvData::ExchangeCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Name = cells.Text(2);
  Desc = cells.Text(3);
  goods = cells.GroupList(4);
  // Price goes through another list reader than goods, so the two indexes cannot be swapped.
  Price = cells.BarList(5);
  ScoreDesc = cells.Text(6);
  Icon = cells.Text(7);
  quality = cells.Int(8);
}
