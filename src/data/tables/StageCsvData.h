#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One stage of any kind (Type: 1 adventure, 2 to 4 dungeons, 5 abyss tower, 7
// deify difficulties, 9 demon bosses, 10 spread dungeons, 11 practice).
class StageCsvData : public QLCSVData {
 public:
  explicit StageCsvData(const CsvCells& cells);

  // Kinds of the Type column that the fight and its result tell apart.
  static constexpr int32_t kAdventure = 1;
  static constexpr int32_t kFirstDungeon = 2;
  static constexpr int32_t kLastDungeon = 4;
  static constexpr int32_t kTower = 5;
  static constexpr int32_t kDeifyAdventure = 7;
  static constexpr int32_t kPractice = 11;
  // Adventure stages, the deify difficulties' included: fought as a run of repeats.
  [[nodiscard]] static constexpr bool IsAdventure(int32_t type) {
    return type == kAdventure || type == kDeifyAdventure;
  }
  [[nodiscard]] static constexpr bool IsDungeon(int32_t type) {
    return type >= kFirstDungeon && type <= kLastDungeon;
  }

  std::string background;
  std::string Icon;
  int32_t Type = 0;
  int32_t chapter = 0;
  int32_t stage = 0;
  // 0: none.
  int32_t nextStage = 0;
  // For practice and tower stages a format text taking the wave.
  std::string chaptername;
  // Monster ids fought in order.
  std::vector<int32_t> monster;
  int32_t level = 0;
  int32_t gold = 0;
  int32_t exp = 0;
  // Reward of the first clear.
  std::vector<std::vector<int32_t>> clearbonus;
  std::vector<std::vector<int32_t>> unchangeddrop;
  std::vector<std::vector<int32_t>> changeddrop1;
  std::vector<std::vector<int32_t>> changeddrop2;
  std::vector<std::vector<int32_t>> changeddrop3;
  std::vector<std::vector<int32_t>> changeddrop4;
  std::vector<std::vector<int32_t>> changeddrop5;
  std::vector<std::vector<int32_t>> changeddrop6;
  std::vector<std::vector<int32_t>> secretmonster;
  // Entry cost: item id and count.
  std::vector<int32_t> cost;
  // Item ids shown as possible drops.
  std::vector<int32_t> droppreview;
  // Stage to clear before this one opens.
  int32_t unlockstage = 0;
  // Lowest and highest player level that may enter.
  std::vector<int32_t> entrylevel;
  int32_t resetcost = 0;
};
