/*
 * Builds a recharge offer row; productId leads to the ChargeCsvData row that holds the store's
 * text id.
 */
#include "data/tables/ChargeShopCsvData.h"

ChargeShopCsvData::ChargeShopCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  productId = cells.Int(1);
  Name = cells.Text(2);
  Desc = cells.Text(3);
  Icon = cells.Text(4);
  Price = cells.Int(5);
  Diamond = cells.Int(6);
  Double = cells.Int(7);
  CallId = cells.Int(8);
}
