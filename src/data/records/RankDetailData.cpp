/*
 * Turns another player's mirror message into a detail record that holds its own pieces and pets.
 * Suits are counted only after all pieces are placed, and from dicEquip, so a piece dropped for a
 * repeated position does not count towards its suit.
 */
#include "data/records/RankDetailData.h"

#include <string>

#include "app/Debuger.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/tables/EquipCsvData.h"
#include "proto/client/Human.pb.h"

RankDetailData RankDetailData::FromMirror(const com::halcyon::protomsg::OfflineHumanMirror& mirror) {
  RankDetailData data;
  data.roleId = mirror.id();
  // Without base info the player columns keep their defaults, while the lists below are still
  // filled.
  if (mirror.has_baseinfo()) {
    const auto& base = mirror.baseinfo();
    data.Name = base.name();
    data.serverId = base.serveruid();
    data.level = base.level();
    data.vipLv = base.viplevel();
    data.titleId = base.title();
    data.skinId = base.skinid();
    data.skinLv = base.skinlevel();
    data.deifyLevel = base.deifylevel();
    data.alchemyLevel = base.alchemylevel();
  }
  for (const auto& equip : mirror.equips()) {
    EquipSvrData piece = EquipRecordBuilder::Build(equip);
    // Must be read before the piece is moved into the map on the next line.
    const int32_t position = piece.EquipCsv ? piece.EquipCsv->position : equip.locate();
    if (!data.dicEquip.emplace(position, std::move(piece)).second) {
      Debuger::LogWarning("玩家 " + std::to_string(data.roleId) + " 的装备位置重复，只保留第一件：位置 " +
                          std::to_string(position));
    }
  }
  data.CountSuits();
  for (const auto& pet : mirror.pets()) data.dicPet.emplace(pet.position(), PetSvrData::FromOfflinePet(pet));
  data.listTitles.assign(mirror.titleids().begin(), mirror.titleids().end());
  // A repeated attribute keeps its first value.
  for (const auto& alchemy : mirror.alchemy()) data.dicAlchemy.emplace(alchemy.attrid(), alchemy.value());
  for (const auto& skill : mirror.skills()) data.listSkill.push_back(skill.skillid());
  return data;
}

void RankDetailData::CountSuits() {
  // Takes two passes because a suit's total is known only after every piece is seen: three pieces
  // of suit 7 each get suitCount 3.
  std::map<int32_t, int32_t> piecesPerSuit;
  for (const auto& [position, piece] : dicEquip) {
    if (piece.EquipCsv && piece.EquipCsv->suitId > 0) ++piecesPerSuit[piece.EquipCsv->suitId];
  }
  for (auto& [position, piece] : dicEquip) {
    if (piece.EquipCsv && piece.EquipCsv->suitId > 0) piece.suitCount = piecesPerSuit[piece.EquipCsv->suitId];
  }
}
