/*
 * Builds a store product row.
 */
#include "data/tables/ChargeCsvData.h"

ChargeCsvData::ChargeCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  price = cells.OptionalInt(1);
  // Text, unlike the offers' numeric productId.
  productId = cells.Text(2);
  Desc = cells.Text(3);
}
