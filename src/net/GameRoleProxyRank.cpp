// The role listener's leaderboards and other players' details.
#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/RankDetailData.h"
#include "data/records/RankInfoData.h"
#include "data/records/UserInfoData.h"
#include "net/GameRoleProxy.h"
#include "net/NetPackage.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Rank.pb.h"

namespace pb = com::halcyon::protomsg;

void GameRoleProxy::OnRankHuman(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCRankHuman>(package, kListenerName);
  if (!reply) return;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const auto entries = ServerBounds::First(reply->ranklist(), ServerBounds::kRankPlaces, "排行条目", kListenerName);
  // Telling the player's own entry needs the player's role id.
  const bool needsPlayer = std::any_of(entries.begin(), entries.end(),
                                       [](const pb::HumanRankInfoPB& entry) { return entry.has_baseinfo(); });
  if (needsPlayer && !user) {
    PlayerRecord::LogMissing(kListenerName, package.MsgID);
    return;
  }
  const int64_t ownRoleId = user ? user->roleId : 0;
  for (const pb::HumanRankInfoPB& entry : entries) {
    std::optional<RankInfoData> ranked =
        RankInfoData::FromLeaderboard(entry, reply->type(), reply->myrank(), ownRoleId);
    if (!ranked) {
      ProxyMessage::LogSkipped(kListenerName, package.MsgID,
                               "排行条目越界：类型 " + std::to_string(reply->type()) + " 名次 " +
                                   std::to_string(entry.rank()));
      continue;
    }
    auto record = std::make_shared<RankInfoData>(std::move(*ranked));
    // An entry without base info names nobody, so it is nobody's own.
    if (!entry.has_baseinfo()) record->IsSelf = false;
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
  NotifierManager::Notify(UserInfoEvents::GameRankUpdate);
}

void GameRoleProxy::OnOfflineDetail(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanOfflineDetail>(package, kListenerName);
  if (!reply || !reply->has_offlinehumanmirror()) return;
  const pb::OfflineHumanMirror& mirror = reply->offlinehumanmirror();
  if (!mirror.has_baseinfo()) {
    ProxyMessage::LogSkipped(kListenerName, package.MsgID, "玩家详情没有基本信息");
    return;
  }
  // Built whole before it is stored, so a window never sees a half-rebuilt
  // player.
  auto record = std::make_shared<RankDetailData>(RankDetailData::FromMirror(mirror));
  // The detail view does not read skills; a skill list learnt elsewhere for
  // this player stays.
  const RankDetailData* stored = DataManager::Get<RankDetailData>(RecordKey::Long(mirror.id()));
  record->listSkill = stored ? stored->listSkill : std::vector<int32_t>{};
  DataManager::AddOrUpdateSvrData(record);
  WindowService().OpenWindow(ProxyWindows::kRankInfoWindow, {std::any(std::move(record))});
}
