/*
 * Copies one rank bonus row, columns 0 to 3, into its fields.
 */
#include "data/tables/GodSlainRankCsvData.h"

GodSlainRankCsvData::GodSlainRankCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  bossId = cells.Int(1);
  rank = cells.BarList(2);
  Reward = cells.OptionalInt(3);
}
