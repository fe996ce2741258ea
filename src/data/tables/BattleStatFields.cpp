/*
 * Spreads an attribute-pair cell over named fields: slot i holds statistic id i + 1, so id 1 lands
 * in values[0] and becomes Hp.
 */
#include "data/tables/BattleStatFields.h"

void BattleStatFields::SetBattleStats(const CsvCells::Attributes& values) {
  Hp = values[0];
  Atk = values[1];
  Def = values[2];
  Hit = values[3];
  Doge = values[4];
  Crit = values[5];
  Critdamage = values[6];
  Debuffresist = values[7];
}

// A value of 4294967297 would reach Hp whole but Atk as 1.
void BossStatFields::SetBattleStats(const CsvCells::LongAttributes& values) {
  Hp = values[0];
  Atk = static_cast<int32_t>(values[1]);
  Def = static_cast<int32_t>(values[2]);
  Hit = static_cast<int32_t>(values[3]);
  Doge = static_cast<int32_t>(values[4]);
  Crit = static_cast<int32_t>(values[5]);
  Critdamage = static_cast<int32_t>(values[6]);
  Debuffresist = static_cast<int32_t>(values[7]);
}
