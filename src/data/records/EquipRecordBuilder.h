#pragma once

#include <cstdint>
#include <functional>

#include "data/records/EquipSvrData.h"

namespace com::halcyon::protomsg {
class EquipPB;
class OfflineEquipPB;
}  // namespace com::halcyon::protomsg

// The one place that turns the protocol's equipment messages into equipment
// pieces, for the player's own pieces (EquipPB) and another player's
// (OfflineEquipPB). Every listener that receives pieces calls it, so the
// variant rules are written once. A piece whose table row is missing is still
// built, without its row and with score 0. Main thread only.
//
// Two readings of the buff-id lists: a whole snapshot (Build) keeps only the
// positive ids of the quality and artifact lists, while a reply that changes
// a held piece (Apply) keeps those two lists exactly as sent, zeros included,
// because a development window addresses their entries by position. Both drop
// the zeros of a magic treasure's enchant list.
class EquipRecordBuilder {
 public:
  using ScoreRule = std::function<int32_t(const EquipSvrData&)>;

  [[nodiscard]] static EquipSvrData Build(const com::halcyon::protomsg::EquipPB& equip);
  [[nodiscard]] static EquipSvrData Build(const com::halcyon::protomsg::OfflineEquipPB& equip);

  // Writes an equipment reply over the piece held so far (a fresh one for a
  // new piece): the message's fields and those of the variant it carries are
  // set, every other field keeps its value (isWear, VipLv and suitCount are
  // never touched), and the score is computed last from the result.
  static void Apply(EquipSvrData& piece, const com::halcyon::protomsg::EquipPB& equip);

  // The equipment score rule (the stat rules install theirs at start-up);
  // without one, built pieces score 0.
  static void SetScoreRule(ScoreRule rule);
  [[nodiscard]] static bool HasScoreRule();
};
