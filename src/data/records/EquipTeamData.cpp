/*
 * Counts suits from the stored piece records at the time of the call, so dicSuit does not follow
 * later changes to a slot until it is counted again.
 */
#include "data/records/EquipTeamData.h"

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"

void EquipTeamData::CountSuitPiece(int32_t equipId) {
  const auto* piece = DataManager::Get<EquipSvrData>(equipId);
  if (!piece || !piece->EquipCsv || piece->EquipCsv->suitId <= 0) return;
  ++dicSuit[piece->EquipCsv->suitId];
}

void EquipTeamData::RecountSuits() {
  dicSuit.clear();
  for (const auto& [slot, equipId] : dicEquipPos) CountSuitPiece(equipId);
}
