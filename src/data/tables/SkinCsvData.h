#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One skin at one level; several rows share a SkinId.
class SkinCsvData : public QLCSVData {
 public:
  explicit SkinCsvData(const CsvCells& cells);

  int32_t SkinId = 0;
  int32_t Level = 0;
  std::string Name;
  std::string resource;
  std::string icon;
  // Buffs before the skin is deified.
  std::vector<int32_t> bufflv;
  // Level-up cost: item id and count per group.
  std::vector<std::vector<int32_t>> Cost;
  std::vector<int32_t> position;
  // Buffs after the skin is deified.
  std::vector<int32_t> deifybuff;
  std::string deifyresource;
  std::string dropinfo;
};
