#include "data/records/EquipRecordBuilder.h"

#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/EquipCsvData.h"
#include "proto/client/Equip.pb.h"

namespace {

namespace pb = com::halcyon::protomsg;

EquipRecordBuilder::ScoreRule& ActiveScoreRule() {
  static EquipRecordBuilder::ScoreRule rule;
  return rule;
}

// Servers pad buff-id lists with 0 (and send -1 for a cleared entry).
template <typename Repeated>
std::vector<int32_t> PositiveIds(const Repeated& ids) {
  std::vector<int32_t> kept;
  for (const int32_t id : ids) {
    if (id > 0) kept.push_back(id);
  }
  return kept;
}

// The common and deify variants carry the same upgrade fields.
template <typename Variant>
void ApplyUpgrades(EquipSvrData& piece, const Variant& variant) {
  piece.strengthLv = variant.enhancelevel();
  piece.star = variant.star();
  piece.enchantLv = variant.enchantlevel();
  piece.enchantId = variant.enchantlevel();
  piece.enchantVal = variant.enchantattrid();
  piece.recastLv = variant.recastlevel();
  piece.recastId = variant.recastattrid();
  piece.recastVal = variant.recastattrvalue();
  piece.artifactBuffId(PositiveIds(variant.artifactbuffid()));
  piece.dicHole.clear();
  if (variant.has_gem()) {
    piece.dicHole[0] = variant.gem().hole0();
    piece.dicHole[1] = variant.gem().hole1();
    piece.dicHole[2] = variant.gem().hole2();
  }
  piece.UpStar = variant.initstar() < piece.star;
  piece.refineBuffId = variant.refinequalitybuffid();
}

template <typename Message>
EquipSvrData BuildPiece(const Message& equip) {
  EquipSvrData piece;
  piece.Id = equip.id();
  piece.CsvId = equip.csvid();
  piece.EquipCsv = DataManager::Get<EquipCsvData>(piece.CsvId);
  piece.Level = equip.level();
  piece.quality = equip.quality();
  piece.isGet = true;
  piece.qualityBuffId(PositiveIds(equip.qualitybuffid()));
  switch (equip.equipOne_case()) {
    case Message::kCommon:
      ApplyUpgrades(piece, equip.common());
      break;
    case Message::kDeify:
      ApplyUpgrades(piece, equip.deify());
      piece.deifyLevel = equip.deify().deifylevel();
      break;
    case Message::kMagic:
      piece.enchantBuffId(PositiveIds(equip.magic().enchantbuffid()));
      piece.refineBuffId = equip.magic().refinequalitybuffid();
      break;
    case Message::kMedal:
      piece.strengthLv = equip.medal().enhancelevel();
      break;
    case Message::kWing:
      piece.strengthLv = equip.wing().enhancelevel();
      break;
    default:
      break;
  }
  const auto& rule = ActiveScoreRule();
  piece.Score = piece.EquipCsv && rule ? rule(piece) : 0;
  return piece;
}

}  // namespace

EquipSvrData EquipRecordBuilder::Build(const pb::EquipPB& equip) {
  EquipSvrData piece = BuildPiece(equip);
  piece.isLock = equip.lock();
  return piece;
}

EquipSvrData EquipRecordBuilder::Build(const pb::OfflineEquipPB& equip) { return BuildPiece(equip); }

void EquipRecordBuilder::SetScoreRule(ScoreRule rule) { ActiveScoreRule() = std::move(rule); }
