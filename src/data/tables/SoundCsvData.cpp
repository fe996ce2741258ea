/*
 * Reads one sound's numbers and clip name from four cells.
 */
#include "data/tables/SoundCsvData.h"

SoundCsvData::SoundCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Num = cells.Int(2);
  resource = cells.Text(3);
}
