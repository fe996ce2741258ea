/*
 * Describes the latest star of a piece and decides whether a star reset or star up may be sent.
 * HasGainedStar guards both LatestStarText and ResetCheck, and RefusalText maps their refusals to
 * text ids.
 */
#include "features/equipment/ArtifactRules.h"

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "features/equipment/AttributeValueRules.h"

namespace ArtifactRules {

bool HasGainedStar(const EquipSvrData& piece) { return piece.UpStar && !piece.artifactBuffId().empty(); }

std::string LatestStarText(const EquipSvrData& piece) {
  constexpr const char* kNone = "无";
  if (!HasGainedStar(piece)) return kNone;
  // back() needs a non-empty list, which HasGainedStar has just ensured.
  const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(piece.artifactBuffId().back()));
  if (!buff) return kNone;
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type));
  // Without an attribute row the type number stands in for the name, so type 10 with lowerlimit
  // 1250 reads "10+12.5%".
  const std::string name = attribute ? attribute->Name : std::to_string(buff->Type);
  return name + "+" +
         AttributeValueRules::ValueText(buff->Type, buff->lowerlimit, AttributeValueRules::kUpgradePanelPercent);
}

StarCheck ResetCheck(const EquipSvrData& piece, bool materialFull) {
  // The missing star is reported before the materials, so a piece without one gets that tip even
  // when both fail.
  if (!HasGainedStar(piece)) return StarCheck::NoStarGained;
  if (!materialFull) return StarCheck::MaterialsShort;
  return StarCheck::Send;
}

StarCheck UpCheck(bool hasUpCost, bool materialFull) {
  if (!hasUpCost) return StarCheck::LastStar;
  if (!materialFull) return StarCheck::MaterialsShort;
  return StarCheck::Send;
}

int32_t RefusalText(StarCheck check) {
  switch (check) {
    case StarCheck::NoStarGained:
      return kNoStarText;
    case StarCheck::LastStar:
      return kLastStarText;
    case StarCheck::MaterialsShort:
      return kMaterialsShortText;
    case StarCheck::Send:
      break;
  }
  return 0;
}

}  // namespace ArtifactRules
