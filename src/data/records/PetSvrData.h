#pragma once

#include <cstdint>

#include "data/QuillData.h"

class PetCsvData;

namespace com::halcyon::protomsg {
class PetInfoPB;
class OfflinePetInfoPB;
}  // namespace com::halcyon::protomsg

// One pet, the player's own or another player's. Main thread only.
class PetSvrData : public QuillData {
 public:
  int32_t Id = 0;
  // Absent when the pet table has no row for the message's table id.
  const PetCsvData* PetCsv = nullptr;
  int32_t Level = 0;
  bool isLock = false;
  int32_t Exp = 0;
  int32_t iFidelityValue = 0;
  int32_t Star = 0;
  int32_t StarExp = 0;
  int32_t Quality = 0;
  int32_t GrowthVal = 0;
  int32_t Evolution = 0;
  int32_t KillMonster = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // The unstored pet shown for a pet that comes from a table row: its id is
  // none a player can own, at level 1 with full loyalty, growth 1 and no
  // stars, in the given quality (the row's when 0).
  static constexpr int32_t kPreviewId = 99999999;
  [[nodiscard]] static PetSvrData Preview(const PetCsvData& row, int32_t quality);

  [[nodiscard]] static PetSvrData FromPetInfo(const com::halcyon::protomsg::PetInfoPB& pet);
  [[nodiscard]] static PetSvrData FromOfflinePet(const com::halcyon::protomsg::OfflinePetInfoPB& pet);
};
