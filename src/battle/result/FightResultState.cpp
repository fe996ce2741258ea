/*
 * Looks up the stage row afresh per call, so it follows StageId.
 */
#include "battle/result/FightResultState.h"

#include "data/DataManager.h"
#include "data/tables/StageCsvData.h"

const StageCsvData* FightResultState::StageRow() const {
  return DataManager::Get<StageCsvData>(RecordKey::Int(StageId));
}
