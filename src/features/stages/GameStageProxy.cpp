/*
 * Registers the stage listener, maps server message ids to handlers and applies the adventure
 * replies. A handler parses the package, checks the parts it needs, edits the record of its kind,
 * stores it and then raises the event. Refusals come before the store call, which is how a bad
 * reply leaves the data unchanged. An adventure end can also file a spread boss, under the key a
 * later spread begin looks up.
 */
#include "features/stages/GameStageProxy.h"

#include <memory>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

bool GameStageProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameStageProxy>(); });
}

// The table is static, so the returned span stays valid after the call. A handler declared in the
// class receives nothing until its message id has a row here.
std::span<const GameStageProxy::Route> GameStageProxy::Routes() {
  static constexpr Route kRoutes[] = {
      {pb::SC_STAGE_ABYSS_BEGIN, &GameStageProxy::OnAbyssBegin},
      {pb::SC_STAGE_ABYSS_END, &GameStageProxy::OnAbyssEnd},
      {pb::SC_STAGE_ABYSS_RESET, &GameStageProxy::OnAbyssReset},
      {pb::SC_STAGE_ABYSS_REVIVE, &GameStageProxy::OnAbyssRevive},
      {pb::SC_STAGE_ABYSS_SWEEP, &GameStageProxy::OnAbyssSweep},
      {pb::SC_STAGE_ADVENTURE_BEGIN, &GameStageProxy::OnAdventureBegin},
      {pb::SC_STAGE_ADVENTURE_END, &GameStageProxy::OnAdventureEnd},
      {pb::SC_STAGE_DUNGEON_BEGIN, &GameStageProxy::OnDungeonBegin},
      {pb::SC_STAGE_DUNGEON_END, &GameStageProxy::OnDungeonEnd},
      {pb::SC_STAGE_RANDOM_EVENT, &GameStageProxy::OnRandomEventReceive},
      {pb::SC_STAGE_DEMON_BEGIN, &GameStageProxy::OnDemonBegin},
      {pb::SC_STAGE_DEMON_END, &GameStageProxy::OnDemonEnd},
      {pb::SC_STAGE_SPREAD_BEGIN, &GameStageProxy::OnSpreadBegin},
      {pb::SC_STAGE_SPREAD_END, &GameStageProxy::OnSpreadEnd},
      {pb::SC_STAGE_PRACTICE_BEGIN, &GameStageProxy::OnPracticeBegin},
      {pb::SC_STAGE_PRACTICE_END, &GameStageProxy::OnPracticeEnd},
      {pb::SC_STAGE_PRACTICE_FINISH, &GameStageProxy::OnPracticeFinish},
      {pb::SC_TREASURE_BEGIN, &GameStageProxy::OnTreasureBegin},
      {pb::SC_TREASURE_DISCARD, &GameStageProxy::OnTreasureDiscard},
      {pb::SC_TREASURE_END, &GameStageProxy::OnTreasureEnd},
      {pb::SC_TREASURE_UPDATE, &GameStageProxy::OnTreasureUpdate},
      {pb::SC_TREASURE_RANDOM_BEGIN, &GameStageProxy::OnTreasureRandomBegin},
      {pb::SC_TREASURE_RANDOM_END, &GameStageProxy::OnTreasureRandomEnd},
  };
  return kRoutes;
}

// Returns void, so a handler can log and leave in one statement, as in `return Skip(...)`.
void GameStageProxy::Skip(int32_t msgId, std::string_view reason) {
  ProxyMessage::LogSkipped(kListenerName, msgId, reason);
}

namespace {

// The adventure part both adventure replies carry.
void SetAdventure(StageSvrData& record, const pb::AdventurePB& adventure, int32_t stageId) {
  // Two different stages: StageId comes from the adventure part, curStageId from the reply itself.
  record.StageId = adventure.id();
  record.curStageId = stageId;
  record.FinishTime = adventure.finishtime();
  record.Diff = adventure.diff();
  // The battle fights the stage this many times: never more than the client
  // could have asked for.
  record.continuNums =
      ServerBounds::AtMost(adventure.times(), NetAPI::AdventureTimesLimit(), "连续冒险次数", GameStageProxy::kListenerName);
}

}  // namespace

void GameStageProxy::StoreMetSpreadBoss(int32_t msgId, const pb::SpreadPB& met) {
  // The fight that met the boss stands either way: only the boss is refused.
  const std::optional<int32_t> key = StageSvrData::SpreadBossKey(met.id());
  // Returns before a record is made; the caller carries on and still announces the end of the
  // fight.
  if (!key) return Skip(msgId, "散布首领编号越界 " + std::to_string(met.id()));
  // A newly met spread boss starts afresh: no token or pet buffs of an earlier fight.
  auto spread = std::make_shared<StageSvrData>();
  // The record is filed under the derived key, not the server's id, so OnSpreadBegin must derive
  // the same key to find it.
  spread->Id = *key;
  spread->curStageId = met.stageid();
  spread->Star = met.star();
  DataManager::AddOrUpdateSvrData(spread);
}

void GameStageProxy::OnAdventureBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAdventureBegin>(package, kListenerName);
  if (!reply) return;
  // Protobuf hands back a default message for an absent part, so without this check zeros would
  // overwrite the stage, finish time and difficulty.
  if (!reply->has_adventure()) return Skip(package.MsgID, "缺少冒险数据");
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Adventure);
  SetAdventure(*record, reply->adventure(), reply->stageid());
  record->randomCode = reply->randomcode();
  // Repeated pets refuse the whole reply: the token set just above is not stored and no event
  // opens the battle.
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  record->randomEventType = reply->randomeventtype();
  DataManager::AddOrUpdateSvrData(record);
  // Carries the record's key, where the dungeon and demon begins carry the stage id.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, record->Id);
}

void GameStageProxy::OnAdventureEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAdventureEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_adventure()) return Skip(package.MsgID, "缺少冒险数据");
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Adventure);
  // The token and pet buffs are not touched here; this reply brings neither.
  SetAdventure(*record, reply->adventure(), reply->stageid());
  DataManager::AddOrUpdateSvrData(record);
  // Stored before the event, so an observer of the adventure's end can already find the boss.
  if (reply->has_spread()) StoreMetSpreadBoss(package.MsgID, reply->spread());
  // The first string holds the ordinary rewards, the second the treasure rewards.
  NotifierManager::Notify<bool, std::string, std::string>(GameStageEvents::StageAdventureEnd, reply->result(),
                                                          StageReplySteps::RewardString(reply->views()),
                                                          StageReplySteps::RewardString(reply->treasureviews()));
}
