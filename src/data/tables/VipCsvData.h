#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One VIP level and its privileges.
class VipCsvData : public QLCSVData {
 public:
  explicit VipCsvData(const CsvCells& cells);

  std::string Icon;
  std::string Desc;
  int32_t vipExp = 0;
  // Added to attribute 11 when above 0.
  int32_t exprate = 0;
  // Added to attribute 9 when above 0.
  int32_t droprate = 0;
  // Added to attribute 10 when above 0.
  int32_t moneyrate = 0;
  // Extra daily purchases of kind-2 shop goods; -1 means no limit.
  int32_t ShopTimes = 0;
  int32_t AdvenConTimes = 0;
  int32_t DungeonTimes = 0;
  int32_t PetCatch = 0;
  // In ten-thousandths.
  int32_t BattleSpeed = 0;
  int32_t AdvenReborn = 0;
  int32_t TowerRebron = 0;
  // In ten-thousandths.
  int32_t signinrate = 0;
  // Reward string.
  std::vector<std::vector<int32_t>> vipGift;
  int32_t godslainbuytimel = 0;
  int32_t treasurebag = 0;
};
