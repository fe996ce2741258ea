/*
 * Answers which kind of fight is under way, from the record's id and the battle manager's scene,
 * and finds the matching table row and stored record.
 */
#include "battle/screen/FightState.h"

#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"

// Without a record the id is 0.
int32_t FightState::RecordId() const { return stageSvrData ? stageSvrData->Id : 0; }

bool FightState::IsPvp() const { return FightManager::Instance()->FightScene == eFightScene::PVP; }

// The arena scene overrides the record's id.
bool FightState::IsBossFight() const {
  const int32_t id = RecordId();
  return !IsPvp() && (id == StageSvrData::kWorldBossFight || id == StageSvrData::kWildBossFight);
}

bool FightState::IsStagePath() const {
  const int32_t id = RecordId();
  return id < StageSvrData::kTreasureFight || id == StageSvrData::kTreasureFight ||
         id == StageSvrData::kRandomEventTreasureFight;
}

const StageCsvData* FightState::StageRow() const {
  return DataManager::Get<StageCsvData>(RecordKey::Int(curStageId));
}

// Prefers the data manager's record with the same id; otherwise the held one is returned, so
// stageSvrData must be set.
const StageSvrData& FightState::LiveRecord() const {
  if (const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(RecordId()))) return *stored;
  return *stageSvrData;
}
