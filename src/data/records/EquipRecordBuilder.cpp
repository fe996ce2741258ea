/*
 * Fills equipment records from the server's messages and scores them. Both Build functions start
 * from a new piece and drop padding ids, while Apply updates an existing piece and keeps them. All
 * three go through ApplyPiece, which sets the shared fields and those of the variant the message
 * carries, and end in Score. The score rule is one function shared by the whole program; setting
 * it does not rescore pieces already built.
 */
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

// Whether the quality and artifact lists keep the server's padding entries.
enum class Padding { Drop, Keep };

// Servers pad buff-id lists with 0 (and send -1 for a cleared entry).
template <typename Repeated>
std::vector<int32_t> PositiveIds(const Repeated& ids) {
  std::vector<int32_t> kept;
  for (const int32_t id : ids) {
    if (id > 0) kept.push_back(id);
  }
  return kept;
}

// Keep copies the list entry for entry, so indexes still match the server's; for {101, 0, 102}
// Drop gives two ids and Keep three.
template <typename Repeated>
std::vector<int32_t> BuffIds(const Repeated& ids, Padding padding) {
  if (padding == Padding::Drop) return PositiveIds(ids);
  return std::vector<int32_t>(ids.begin(), ids.end());
}

// The common and deify variants carry the same upgrade fields.
template <typename Variant>
void ApplyUpgrades(EquipSvrData& piece, const Variant& variant, Padding padding) {
  piece.strengthLv = variant.enhancelevel();
  piece.star = variant.star();
  piece.enchantLv = variant.enchantlevel();
  piece.enchantId = variant.enchantlevel();
  piece.enchantVal = variant.enchantattrid();
  piece.recastLv = variant.recastlevel();
  piece.recastId = variant.recastattrid();
  piece.recastVal = variant.recastattrvalue();
  piece.artifactBuffId(BuffIds(variant.artifactbuffid(), padding));
  // Cleared even when no gem part follows, so applying a message without gems empties holes filled
  // earlier.
  piece.dicHole.clear();
  if (variant.has_gem()) {
    piece.dicHole[0] = variant.gem().hole0();
    piece.dicHole[1] = variant.gem().hole1();
    piece.dicHole[2] = variant.gem().hole2();
  }
  // Reads the star set above, so it must come after that assignment: initstar 2 with star 3 gives
  // true, equal values give false.
  piece.UpStar = variant.initstar() < piece.star;
  piece.refineBuffId = variant.refinequalitybuffid();
}

template <typename Message>
void ApplyPiece(EquipSvrData& piece, const Message& equip, Padding padding) {
  piece.Id = equip.id();
  piece.CsvId = equip.csvid();
  piece.EquipCsv = DataManager::Get<EquipCsvData>(piece.CsvId);
  piece.Level = equip.level();
  piece.quality = equip.quality();
  piece.isGet = true;
  // A variant sets only the fields it carries. On a piece being updated the others, such as star
  // for a medal, keep their earlier values.
  switch (equip.equipOne_case()) {
    case Message::kCommon:
      ApplyUpgrades(piece, equip.common(), padding);
      break;
    case Message::kDeify:
      ApplyUpgrades(piece, equip.deify(), padding);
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
  piece.qualityBuffId(BuffIds(equip.qualitybuffid(), padding));
}

// Last, from the fields just set.
void Score(EquipSvrData& piece) {
  const auto& rule = ActiveScoreRule();
  // The rule is called only when the table row was found, so it may read EquipCsv without testing
  // it.
  piece.Score = piece.EquipCsv && rule ? rule(piece) : 0;
}

}  // namespace

EquipSvrData EquipRecordBuilder::Build(const pb::EquipPB& equip) {
  EquipSvrData piece;
  ApplyPiece(piece, equip, Padding::Drop);
  piece.isLock = equip.lock();
  Score(piece);
  return piece;
}

// The lock state is not set for an offline piece, so isLock keeps the record's default.
EquipSvrData EquipRecordBuilder::Build(const pb::OfflineEquipPB& equip) {
  EquipSvrData piece;
  ApplyPiece(piece, equip, Padding::Drop);
  Score(piece);
  return piece;
}

void EquipRecordBuilder::Apply(EquipSvrData& piece, const pb::EquipPB& equip) {
  ApplyPiece(piece, equip, Padding::Keep);
  piece.isLock = equip.lock();
  Score(piece);
}

// An empty rule is accepted and turns scoring off: pieces built or updated afterwards score 0.
void EquipRecordBuilder::SetScoreRule(ScoreRule rule) { ActiveScoreRule() = std::move(rule); }

bool EquipRecordBuilder::HasScoreRule() { return static_cast<bool>(ActiveScoreRule()); }
