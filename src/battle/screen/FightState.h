#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/core/FighterBehavior.h"

class Fighter;
class StageCsvData;
class StageSvrData;

// The battle screen's fight: the record of the opening, the opponents of the
// whole stage, the player's fighter, the simulated turns of every fight and
// the fight under way, with what the kind of the record decides. The screen
// owns it, resets it on each opening and hands it to its parts, which build,
// replay and end the fights on it. Main thread.
struct FightState {
  // A copy of the record of the current opening.
  std::shared_ptr<const StageSvrData> stageSvrData;
  int32_t curStageId = 0;
  // The fight under way, from 1.
  int32_t Progress = 1;
  // The stage's clock runs (from its set-up to its last fight's end).
  bool beginFight = false;
  // The opponents of the stage, one per fight, in the order they are fought.
  std::vector<std::shared_ptr<Fighter>> MonsterFighter;
  std::shared_ptr<Fighter> playerFighter;
  // The simulated turns of each fight, by fight index (Progress - 1).
  std::map<int32_t, std::vector<FighterBehavior>> dicFighterBehavior;
  float AtkInterval1 = 0.5f;
  float AtkInterval2 = 0.6f;

  // The record's key (its kind); 0 before the first opening.
  [[nodiscard]] int32_t RecordId() const;
  [[nodiscard]] bool IsPvp() const;
  [[nodiscard]] bool IsBossFight() const;
  // Ordinary stages, spread bosses and both treasure fights: opponents from
  // a stage row.
  [[nodiscard]] bool IsStagePath() const;
  // The stage row of curStageId; nullptr when there is none.
  [[nodiscard]] const StageCsvData* StageRow() const;
  // The record as the store holds it now (the listeners update it during
  // the fight), else the copy of the opening.
  [[nodiscard]] const StageSvrData& LiveRecord() const;
};
