/*
 * Fills one task from its CSV line by column position.
 */
#include "data/tables/TaskCsvData.h"

namespace {
// First index past a 12-cell line, whose cells run from 0 to 11.
constexpr std::size_t kIconColumn = 12;
}

TaskCsvData::TaskCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  taskType = cells.Int(1);
  taskLevel = cells.OptionalInt(2);
  require = cells.OptionalInt(3);
  targetType = cells.IntList(4);
  totalProgress = cells.OptionalInt(5);
  Exp = cells.OptionalInt(6);
  items = cells.GroupList(7);
  desc = cells.Text(8);
  Name = cells.Text(9);
  achieveType = cells.OptionalInt(10);
  achieveName = cells.Text(11);
  // Guards the read of a cell that shorter lines lack.
  if (cells.Has(kIconColumn)) Icon = cells.Text(kIconColumn);
}
