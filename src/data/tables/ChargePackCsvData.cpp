/*
 * Builds a gift pack row.
 */
#include "data/tables/ChargePackCsvData.h"

ChargePackCsvData::ChargePackCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  // Matches a ChargeCsvData Id, where the store's own text id is found.
  productId = cells.Int(1);
  Name = cells.Text(2);
  Desc = cells.Text(3);
  Icon = cells.Text(4);
  Price = cells.Int(5);
  gift = cells.GroupList(6);
  LimitTime = cells.Int(7);
  CallId = cells.Int(8);
}
