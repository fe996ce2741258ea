/*
 * Builds a card row from eleven columns.
 */
#include "data/tables/ChargeCardCsvData.h"

ChargeCardCsvData::ChargeCardCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  // A number here: it matches the Id of a ChargeCsvData row.
  productId = cells.Int(1);
  type = cells.Int(2);
  Name = cells.Text(3);
  Desc = cells.Text(4);
  Icon = cells.Text(5);
  Price = cells.Int(6);
  Dia = cells.Int(7);
  Time = cells.Int(8);
  gift = cells.GroupList(9);
  CallId = cells.Int(10);
}
