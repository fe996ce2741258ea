/*
 * Reads the row id and its experience from two cells.
 */
#include "data/tables/PetLevelCsvData.h"

PetLevelCsvData::PetLevelCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Exp = cells.OptionalInt(1);
}
