/*
 * Maps the five cells of a pet quality row onto fields.
 */
#include "data/tables/PetCultivateCsvData.h"

PetCultivateCsvData::PetCultivateCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Quality = cells.Int(1);
  Value = cells.Int(2);
  CostDia = cells.BarList(3);
  FreeGet = cells.BarList(4);
}
