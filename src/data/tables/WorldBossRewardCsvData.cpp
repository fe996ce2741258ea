/*
 * Fills one reward band; column 1 holds its largest rank, column 2 its smallest.
 */
#include "data/tables/WorldBossRewardCsvData.h"

WorldBossRewardCsvData::WorldBossRewardCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  lower = cells.Int(1);
  upper = cells.Int(2);
  reward = cells.GroupList(3);
}
