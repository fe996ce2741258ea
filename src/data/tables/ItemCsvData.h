#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One item: how the bag shows, sorts and uses it.
class ItemCsvData : public QLCSVData {
 public:
  explicit ItemCsvData(const CsvCells& cells);

  std::string Name;
  int32_t SortType = 0;
  // 1 currency, 2 consumable, 3 material, 4 treasure map.
  int32_t Type = 0;
  // 2 marks a gem; using 1 or 3 needs room in the equipment bag.
  int32_t subType = 0;
  std::string resource;
  int32_t quality = 0;
  int32_t effect = 0;
  // What using or selling one piece gives.
  std::vector<int32_t> sellitem;
  int32_t upperLimit = 0;
  std::string arg1;
  // For a gem its buff ids joined by ";".
  std::string arg2;
  // For pet food the experience of one piece.
  std::string arg3;
  std::string Desc;
  // Drop sources, one group each.
  std::vector<std::vector<int32_t>> source;
};
