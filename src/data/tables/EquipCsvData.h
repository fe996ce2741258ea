#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One equipment template (Id 200000 to 299999).
class EquipCsvData : public QLCSVData {
 public:
  explicit EquipCsvData(const CsvCells& cells);

  std::string Name;
  std::string Icon;
  int32_t level = 0;
  // 1 ordinary, 2 magic treasure, 3 medal, 4 wing, 5 deify equipment.
  int32_t equiptype = 0;
  // Loadout slot 1 to 14.
  int32_t position = 0;
  int32_t quality = 0;
  // Attribute id and value per group.
  std::vector<std::vector<int32_t>> baseattribute;
  // The first group counts from strengthen level 12.
  std::vector<std::vector<int32_t>> advanceattribute;
  // Buff ids of the quality attributes.
  std::vector<int32_t> qualityID;
  std::vector<int32_t> artifactID;
  std::vector<int32_t> enchantID;
  std::vector<std::vector<int32_t>> decompose;
  // First group: coin cost second; second group: the recast stone first.
  std::vector<std::vector<int32_t>> recastcost;
  // 1: wearable at any player level.
  int32_t lvlimit = 0;
  // 0 for none.
  int32_t suitId = 0;
};
