// The counted stage kinds' replies: dungeons, the random-event claim, the
// demon boss and the spread bosses.
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/tables/StageCsvData.h"
#include "features/stages/GameStageProxy.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

constexpr const char* kNoDungeon = "缺少副本数据";
constexpr const char* kDuplicatePet = "宠物重复";
// The claimed random event of this type raises nothing: its window is gone already.
constexpr int32_t kSilentRandomEvent = 3;

// Gives the dungeon, demon and spread ends the same payload shape as the adventure end: the result
// and two strings. These replies have no separate treasure rewards, so the second string is left
// empty.
void RaiseEnd(const char* event, bool result, const StageReplySteps::ItemViews& views) {
  NotifierManager::Notify<bool, std::string, std::string>(event, result, StageReplySteps::RewardString(views), "");
}

}  // namespace

void GameStageProxy::OnDungeonBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageDungeonBegin>(package, kListenerName);
  if (!reply) return;
  const StageCsvData* stage = DataManager::Get<StageCsvData>(RecordKey::Int(reply->stageid()));
  // The stage row supplies the record's key through its Type, so an id without a row leaves
  // nowhere to file the reply.
  if (!stage) return Skip(package.MsgID, "没有关卡 " + std::to_string(reply->stageid()));
  // One record serves a whole dungeon type. Beginning another stage of the same type overwrites
  // the current stage, the times and the token of the earlier begin.
  auto record = StageReplySteps::EditOrCreate(stage->Type);
  record->curStageId = reply->stageid();
  record->continuNums = reply->times();
  record->randomCode = reply->randomcode();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, kDuplicatePet);
  DataManager::AddOrUpdateSvrData(record);
  // The value is the stage id, not the record's key; an observer reaches the record through the
  // stage's Type.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageDungeonBegin, reply->stageid());
}

void GameStageProxy::OnDungeonEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageDungeonEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_dungeon()) return Skip(package.MsgID, kNoDungeon);
  const pb::DungeonPB& dungeon = reply->dungeon();
  // The end reply names its type itself, so no stage row is needed. It must equal the Type used at
  // the begin for both replies to meet in one record.
  auto record = StageReplySteps::EditOrCreate(dungeon.type());
  record->curStageId = reply->stageid();
  record->ChallNum = dungeon.num();
  record->ChallTime = dungeon.time();
  // Replaces the whole list, so a stage id absent from this reply drops out of the record.
  record->listStageId.assign(dungeon.stageids().begin(), dungeon.stageids().end());
  DataManager::AddOrUpdateSvrData(record);
  RaiseEnd(GameStageEvents::StageDungeonEnd, reply->result(), reply->views());
}

void GameStageProxy::OnRandomEventReceive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageRandomEventReceive>(package, kListenerName);
  if (!reply) return;
  if (reply->eventtype() == kSilentRandomEvent) return;
  // No record changes here. The claim is announced under the treasure end event, with the reply's
  // shengjianglv as its only value.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageTreasureEnd, reply->shengjianglv());
}

void GameStageProxy::OnDemonBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageDemonBegin>(package, kListenerName);
  if (!reply) return;
  // The demon boss has a single record under a fixed key, so the stage id is filed without a table
  // lookup.
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Demon);
  record->curStageId = reply->stageid();
  record->randomCode = reply->randomcode();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, kDuplicatePet);
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StageBossBegin, reply->stageid());
}

void GameStageProxy::OnDemonEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageDemonEnd>(package, kListenerName);
  if (!reply) return;
  // An absent part would read as a count of 0 and overwrite the stored ChallNum.
  if (!reply->has_dungeon()) return Skip(package.MsgID, kNoDungeon);
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Demon);
  record->curStageId = reply->stageid();
  // Only the stage and the count are updated; the token and pet buffs from the begin are not
  // touched.
  record->ChallNum = reply->dungeon().num();
  DataManager::AddOrUpdateSvrData(record);
  RaiseEnd(GameStageEvents::StageBossEnd, reply->result(), reply->views());
}

void GameStageProxy::OnSpreadBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageSpreadBegin>(package, kListenerName);
  if (!reply) return;
  const std::optional<int32_t> key = StageSvrData::SpreadBossKey(reply->id());
  if (!key) return Skip(package.MsgID, "散布首领编号越界 " + std::to_string(reply->id()));
  // Edit, unlike EditOrCreate, demands an existing record. The boss must have been filed by an
  // adventure end and not yet removed by OnSpreadEnd, so a begin for an unknown boss is refused
  // instead of inventing one.
  auto record = StageReplySteps::Edit(*key);
  if (!record) return Skip(package.MsgID, "没有该散布首领 " + std::to_string(reply->id()));
  // Checked before the store call, so a refusal also keeps the new token out of the record.
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, kDuplicatePet);
  record->randomCode = reply->randomcode();
  DataManager::AddOrUpdateSvrData(record);
  // Observers get the derived record key, not the boss id in the reply, and can look the record up
  // directly.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageOtherBossBegin, *key);
}

void GameStageProxy::OnSpreadEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageSpreadEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_dungeon()) return Skip(package.MsgID, kNoDungeon);
  const std::optional<int32_t> key = StageSvrData::SpreadBossKey(reply->id());
  if (!key) return Skip(package.MsgID, "散布首领编号越界 " + std::to_string(reply->id()));
  // Two records are involved: the counter, filed under the dungeon type, and the boss, filed under
  // its own key. Every check is made before the first write, so a refused reply neither changes
  // the count nor removes the boss.
  auto counter = StageReplySteps::Edit(reply->dungeon().type());
  if (!counter) return Skip(package.MsgID, "没有次数记录 " + std::to_string(reply->dungeon().type()));
  counter->ChallNum = reply->dungeon().num();
  DataManager::AddOrUpdateSvrData(counter);
  // The boss is beaten or gone either way: a later begin for it must find nothing.
  static_cast<void>(DataManager::Remove<StageSvrData>(RecordKey::Int(*key)));
  // Raised last, so observers see the new count and no longer find the boss.
  RaiseEnd(GameStageEvents::StageOtherBossEnd, reply->result(), reply->views());
}
