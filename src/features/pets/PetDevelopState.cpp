/*
 * Refreshes the developed pet from the store by its Id and tells whether the current mode uses up
 * a material pet.
 */
#include "features/pets/PetDevelopState.h"

#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "features/pets/PetConsumeRules.h"

void PetDevelopState::RefetchPet() {
  if (!petSvrData) return;
  if (auto* stored = DataManager::Get<PetSvrData>(RecordKey::Int(petSvrData->Id))) {
    // A new object is made, so other holders of the old pointer keep the earlier values.
    petSvrData = std::make_shared<PetSvrData>(*stored);
  }
}

bool PetDevelopState::ConsumesPets() const {
  return winType == PetConsumeRules::kFusion || winType == PetConsumeRules::kSwallow;
}
