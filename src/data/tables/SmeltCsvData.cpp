/*
 * Maps the six cells of a smelting material onto fields by position.
 */
#include "data/tables/SmeltCsvData.h"

SmeltCsvData::SmeltCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  Scale = cells.Int(2);
  Prob = cells.Int(3);
  Result = cells.Int(4);
  Products = cells.Int(5);
}
