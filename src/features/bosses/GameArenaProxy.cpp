/*
 * Turns the arena's server messages into stored records, windows and events. Routes pairs each
 * message id with its handler. Handlers that change the store do so before they notify, so
 * listeners can read the new data straight away. Rank list entries and challengers share one
 * record type and are told apart by key, challengers lying above kOpponentKeyBase. Entries
 * converts a complete list before anything is stored, so a message it rejects leaves the store as
 * it was.
 */
#include "features/bosses/GameArenaProxy.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/ArenaKingData.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/RankDetailData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

using ArenaEntries = google::protobuf::RepeatedPtrField<pb::ArenaPB>;

// The records of the entries, or nothing when an entry names nobody. An
// entry whose rank the keys cannot hold is left out, logged once per message.
std::optional<std::vector<std::shared_ptr<ArenaRankInfoData>>> Entries(const ArenaEntries& entries, bool challengers,
                                                                       int32_t myRank, int32_t msgId) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int64_t ownRoleId = user ? user->roleId : 0;
  std::vector<std::shared_ptr<ArenaRankInfoData>> records;
  int32_t unranked = 0;
  for (const pb::ArenaPB& entry :
       ServerBounds::First(entries, ServerBounds::kRankPlaces, "竞技场条目", GameArenaProxy::kListenerName)) {
    // One entry without base info voids the whole list, while an entry that FromArena turns down
    // costs only itself: 10 entries with one such rank still give 9 records.
    if (!entry.has_baseinfo()) return std::nullopt;
    if (auto record = ArenaRankInfoData::FromArena(entry, challengers, myRank, ownRoleId)) {
      records.push_back(std::make_shared<ArenaRankInfoData>(std::move(*record)));
    } else {
      ++unranked;
    }
  }
  if (unranked > 0) {
    ProxyMessage::LogSkipped(GameArenaProxy::kListenerName, msgId,
                             std::to_string(unranked) + " 个竞技场条目的名次不在 1 到 " +
                                 std::to_string(ArenaRankInfoData::kMaxRank) + " 之间");
  }
  return records;
}

void StoreAll(std::vector<std::shared_ptr<ArenaRankInfoData>>& records) {
  // The pointers are given away here, so the vector's records must not be used afterwards.
  for (auto& record : records) DataManager::AddOrUpdateSvrData(std::move(record));
}

// Every challenger goes; the rank list entries stay.
void ReplaceChallengers(std::vector<std::shared_ptr<ArenaRankInfoData>>& challengers) {
  // The keys are collected first and removed in a second pass, so that no record is taken out of
  // the store while its list is being walked.
  std::vector<RecordKey> keys;
  if (const auto stored = DataManager::GetList<ArenaRankInfoData>()) {
    for (const ArenaRankInfoData* record : *stored) {
      // If the base were 1000, the record with id 5 would stay and the one with id 1005 would go.
      if (record->Id > ArenaRankInfoData::kOpponentKeyBase) keys.push_back(record->PrimaryKey());
    }
  }
  for (const RecordKey& key : keys) static_cast<void>(DataManager::Remove<ArenaRankInfoData>(key));
  StoreAll(challengers);
}

// One king record: a new king's id replaces the old record, not a second one.
void StoreKing(const pb::ArenaKingPB& king) {
  const ArenaKingData* stored = DataManager::Get<ArenaKingData>();
  // Starting from a copy keeps those fields of the stored record that the message does not set.
  // The copy has to come before Remove, after which stored must not be read.
  auto record = stored ? std::make_shared<ArenaKingData>(*stored) : std::make_shared<ArenaKingData>();
  // With king 7 stored, a message naming king 9 removes record 7 before 9 is added; a message
  // naming 7 again just updates it.
  if (stored && stored->Id != king.id()) static_cast<void>(DataManager::Remove<ArenaKingData>(stored->PrimaryKey()));
  record->AdornNum = king.num();
  record->Id = king.id();
  record->Score = king.score();
  record->Time = king.time();
  DataManager::AddOrUpdateSvrData(std::move(record));
}

}  // namespace

bool GameArenaProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameArenaProxy>(); });
}

std::span<const GameArenaProxy::Route> GameArenaProxy::Routes() {
  // Static storage keeps the table alive after the return, as the span only points into it.
  static constexpr Route kRoutes[] = {
      {pb::SC_ARENA_RANK, &GameArenaProxy::OnArenaRank},
      {pb::SC_ARENA_LIST, &GameArenaProxy::OnArenaList},
      {pb::SC_ARENA_HUMAN_DETAIL, &GameArenaProxy::OnHumanDetail},
      {pb::SC_ARENA_FIGHT_BEGIN, &GameArenaProxy::OnFightBegin},
      {pb::SC_ARENA_FIGHT_END, &GameArenaProxy::OnFightEnd},
      {pb::SC_ARENA_BUY_NUM, &GameArenaProxy::OnBuyNum},
      {pb::SC_ARENA_WORSHIP, &GameArenaProxy::OnWorship},
  };
  return kRoutes;
}

void GameArenaProxy::Skip(int32_t msgId, std::string_view reason) {
  ProxyMessage::LogSkipped(kListenerName, msgId, reason);
}

void GameArenaProxy::OnArenaRank(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaRank>(package, kListenerName);
  if (!reply) return;
  auto entries = Entries(reply->ranklist(), false, reply->myrank(), package.MsgID);
  if (!entries) return Skip(package.MsgID, "竞技场排名缺少基本信息");
  // Ranks this list does not name keep their earlier entries.
  StoreAll(*entries);
  // A reply without a king leaves the stored one in place.
  if (reply->has_king()) StoreKing(reply->king());
  NotifierManager::Notify(GameArenaEvents::ArenaRank);
}

void GameArenaProxy::OnArenaList(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaList>(package, kListenerName);
  if (!reply) return;
  auto challengers = Entries(reply->ranklist(), true, reply->myrank(), package.MsgID);
  if (!challengers) return Skip(package.MsgID, "挑战对手缺少基本信息");
  // An empty list is a valid reply: it removes the old challengers and adds none.
  ReplaceChallengers(*challengers);
  NotifierManager::Notify(GameArenaEvents::ArenaList);
}

void GameArenaProxy::OnHumanDetail(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaHumanDetail>(package, kListenerName);
  if (!reply || !reply->has_offlinehumanmirror()) return;
  const pb::OfflineHumanMirror& mirror = reply->offlinehumanmirror();
  if (!mirror.has_baseinfo()) return Skip(package.MsgID, "玩家详情没有基本信息");
  auto record = std::make_shared<RankDetailData>(RankDetailData::FromMirror(mirror));
  // The detail view shows no skills: a skill list learnt before stays, and a
  // player not yet held is shown without being stored.
  if (const RankDetailData* stored = DataManager::Get<RankDetailData>(RecordKey::Long(mirror.id()))) {
    // The skills are copied before the update below, which may replace the record that stored
    // points to.
    record->listSkill = stored->listSkill;
    DataManager::AddOrUpdateSvrData(record);
  } else {
    record->listSkill.clear();
  }
  // The window is handed the record itself, which lets it show a player the store does not hold.
  WindowService().OpenWindow(ProxyWindows::kRankInfoWindow, {std::any(std::move(record))});
}

void GameArenaProxy::OnFightBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaFightBegin>(package, kListenerName);
  if (!reply) return;
  // Any status but 0 is a refusal: the player gets a tip, the challenger list is requested again,
  // and no fight is stored or announced.
  if (reply->status() != 0) {
    WindowService().ShowTips(Localization::GetText(kFightRefusedText, ""));
    NetAPI::ArenaList();
    return;
  }
  if (!reply->has_offlinehumanmirror()) return;
  if (!reply->offlinehumanmirror().has_baseinfo()) return Skip(package.MsgID, "对手没有基本信息");
  auto fight = std::make_shared<StageSvrData>();
  fight->Id = StageSvrData::kArenaFight;
  // Checked before anything is stored, so a rejected message leaves no half filled fight behind.
  if (!StageReplySteps::SetPetBuffs(*fight, reply->petbuff1())) return Skip(package.MsgID, "宠物增益重复");
  for (const pb::PetBuffPB& entry : reply->petbuff2()) {
    // The buff ids are joined into one flat list in message order: entries holding 1, 2 and 3
    // become 1, 2, 3, without the pet they came from.
    fight->dicPetBuff2.insert(fight->dicPetBuff2.end(), entry.buffids().begin(), entry.buffids().end());
  }
  fight->pvpChallenger = RankDetailData::FromMirror(reply->offlinehumanmirror());
  DataManager::AddOrUpdateSvrData(fight);
  NotifierManager::Notify<StageSvrData>(GameArenaEvents::ArenaFightBegin, *fight);
}

void GameArenaProxy::OnFightEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaFightEnd>(package, kListenerName);
  if (!reply) return;
  auto challengers = Entries(reply->ranklist(), true, reply->myrank(), package.MsgID);
  if (!challengers) return Skip(package.MsgID, "挑战对手缺少基本信息");
  ReplaceChallengers(*challengers);
  // The result is not stored; listeners get it only through this event, together with the player's
  // rank.
  NotifierManager::Notify<bool, int32_t>(GameArenaEvents::ArenaFightEnd, reply->result(), reply->myrank());
}

void GameArenaProxy::OnBuyNum(const NetPackage& package) {
  // The new count arrives with the player's properties; any body will do.
  static_cast<void>(package);
  NotifierManager::Notify(GameArenaEvents::ArenaBuyNum);
}

void GameArenaProxy::OnWorship(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCArenaWorship>(package, kListenerName);
  if (!reply) return;
  if (reply->has_king()) StoreKing(reply->king());
  // Without items no reward window opens, but the event below still goes out.
  if (!reply->items().empty()) WindowService().OpenGetProp(StageReplySteps::RewardRows(reply->items()));
  NotifierManager::Notify(GameArenaEvents::ArenaWorship);
}
