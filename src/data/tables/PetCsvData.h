#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"
#include "data/tables/BattleStatFields.h"

// One pet template: its base statistics, its three skills (buff ids) and its
// adventure values.
class PetCsvData : public QLCSVData, public BattleStatFields {
 public:
  explicit PetCsvData(const CsvCells& cells);

  std::string Name;
  std::string resource;
  std::string icon;
  // Also the key of the pet's PetCultivateCsvData row.
  int32_t quality = 0;
  // The three skill ids of columns 6 to 8, in this order.
  std::vector<int32_t> skillID;
  std::vector<int32_t> activeweight;
  int32_t explorestrength = 0;
  int32_t exploregold = 0;
  int32_t exploreitem = 0;
  int32_t explorediamond = 0;

  // Hp, Atk, Def, Hit, Doge, Crit, Critdamage, Debuffresist.
  std::vector<int32_t> AttriVal;
  // Strength, gold, item, diamond.
  std::vector<int32_t> ExploreAtt;
};
