/*
 * Builds a pet from a table row or from one of two messages. Each route starts from a default
 * record and sets only what its source supplies, so the remaining fields keep their defaults.
 */
#include "data/records/PetSvrData.h"

#include "data/DataManager.h"
#include "data/tables/PetCsvData.h"
#include "proto/client/Pet.pb.h"

PetSvrData PetSvrData::Preview(const PetCsvData& row, int32_t quality) {
  constexpr int32_t kFullLoyalty = 100;
  PetSvrData data;
  data.Id = kPreviewId;
  // Stores the address of the caller's row, so the row must outlive the preview.
  data.PetCsv = &row;
  data.Level = 1;
  data.Exp = 0;
  data.iFidelityValue = kFullLoyalty;
  data.GrowthVal = 1;
  data.Evolution = 0;
  data.Star = 0;
  data.StarExp = 0;
  data.Quality = quality == 0 ? row.quality : quality;
  data.isLock = false;
  return data;
}

PetSvrData PetSvrData::FromPetInfo(const com::halcyon::protomsg::PetInfoPB& pet) {
  PetSvrData data;
  data.Id = pet.id();
  data.PetCsv = DataManager::Get<PetCsvData>(pet.icsvid());
  data.Level = pet.ilv();
  data.isLock = pet.islock();
  data.Exp = pet.iexp();
  data.iFidelityValue = pet.ifidelityvalue();
  data.Star = pet.istar();
  data.StarExp = pet.istarexp();
  data.Quality = pet.iquality();
  data.GrowthVal = pet.igrowthvalue();
  data.KillMonster = pet.ikillmonster();
  return data;
}

// Leaves isLock, Exp, StarExp and KillMonster at their defaults, unlike FromPetInfo.
PetSvrData PetSvrData::FromOfflinePet(const com::halcyon::protomsg::OfflinePetInfoPB& pet) {
  PetSvrData data;
  data.Id = pet.id();
  data.PetCsv = DataManager::Get<PetCsvData>(pet.icsvid());
  data.Level = pet.ilv();
  data.iFidelityValue = pet.ifidelityvalue();
  data.Star = pet.istar();
  data.Quality = pet.iquality();
  data.GrowthVal = pet.igrowthvalue();
  return data;
}
