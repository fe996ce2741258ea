/*
 * Fills the player columns shared by several entry kinds; RankInfoData sets deifyLv and IsSelf
 * afterwards, comparing the roleId copied here.
 */
#include "data/records/RankPlayerFields.h"

#include "proto/client/Common.pb.h"

void RankPlayerFields::CopyBaseInfo(const com::halcyon::protomsg::HumanBaseInfoPB& baseInfo) {
  roleId = baseInfo.id();
  Name = baseInfo.name();
  serverId = baseInfo.serveruid();
  level = baseInfo.level();
  vipLv = baseInfo.viplevel();
  titleId = baseInfo.title();
  skinId = baseInfo.skinid();
  skinLv = baseInfo.skinlevel();
}
