#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One daily task, weekly task or achievement. Lines have 12 or 13 cells: the
// icon column was added later and older lines lack it.
class TaskCsvData : public QLCSVData {
 public:
  explicit TaskCsvData(const CsvCells& cells);

  // 1 daily task, 2 weekly task, 3 achievement.
  int32_t taskType = 0;
  int32_t taskLevel = 0;
  // Kind of goal; 1: hold a number of the item named first in targetType.
  int32_t require = 0;
  // Goal parameters (for a monster goal the monster id first).
  std::vector<int32_t> targetType;
  int32_t totalProgress = 0;
  int32_t Exp = 0;
  // Reward string.
  std::vector<std::vector<int32_t>> items;
  std::string desc;
  std::string Name;
  int32_t achieveType = 0;
  std::string achieveName;
  // Empty when the line has only 12 cells.
  std::string Icon;
};
