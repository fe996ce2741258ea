/*
 * Reads one shop offer; goods and price are separate list cells.
 */
#include "data/tables/ShopCsvData.h"

ShopCsvData::ShopCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Name = cells.Text(2);
  Desc = cells.Text(3);
  goods = cells.BarList(4);
  price = cells.BarList(5);
}
