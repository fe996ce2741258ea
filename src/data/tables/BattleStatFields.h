#pragma once

#include <cstdint>

#include "data/CsvCells.h"

// The eight battle statistics that an attribute-pair cell fills (ids 1 to 8),
// for the rows that carry them as fields. A statistic the cell does not name
// stays 0.
struct BattleStatFields {
  int32_t Hp = 0;
  int32_t Atk = 0;
  int32_t Def = 0;
  int32_t Hit = 0;
  int32_t Doge = 0;
  int32_t Crit = 0;
  int32_t Critdamage = 0;
  int32_t Debuffresist = 0;

 protected:
  void SetBattleStats(const CsvCells::Attributes& values);
};

// The same for the world and wild bosses, whose health does not fit 32 bits.
// Their cells are read with 64-bit numbers; all but Hp keep the low 32 bits.
struct BossStatFields {
  int64_t Hp = 0;
  int32_t Atk = 0;
  int32_t Def = 0;
  int32_t Hit = 0;
  int32_t Doge = 0;
  int32_t Crit = 0;
  int32_t Critdamage = 0;
  int32_t Debuffresist = 0;

 protected:
  void SetBattleStats(const CsvCells::LongAttributes& values);
};
