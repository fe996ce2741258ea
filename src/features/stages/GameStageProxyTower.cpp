// The abyss tower's replies: begin, end, sweep, reset and revive.
#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "features/stages/GameStageProxy.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

constexpr const char* kNoAbyss = "缺少深渊数据";

// The tower fields of the abyss part, all but the stage ids and Continue.
void SetAbyssCounters(StageSvrData& record, const pb::AbyssPB& abyss) {
  record.FinishTime = abyss.finishtime();
  record.MaxLayer = abyss.maxlayer();
  record.ResetNum = abyss.resetnum();
  record.ResetTime = abyss.resettime();
  record.ReviveNum = abyss.revivenum();
  record.ReviveTime = abyss.revivetime();
}

// The tower record after a finished layer, a sweep or a reset: the layer
// reached, the next layer to fight and whether the run may go on.
std::shared_ptr<StageSvrData> TowerAfter(const pb::AbyssPB& abyss, bool canContinue) {
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Abyss);
  record->StageId = abyss.id();
  record->curStageId = StageReplySteps::NextStage(abyss.id());
  SetAbyssCounters(*record, abyss);
  record->Continue = canContinue;
  return record;
}

}  // namespace

void GameStageProxy::OnAbyssBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAbyssBegin>(package, kListenerName);
  if (!reply) return;
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Abyss);
  record->curStageId = reply->stageid();
  record->randomCode = reply->randomcode();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAbyssBegin, reply->stageid());
}

void GameStageProxy::OnAbyssEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAbyssEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_abyss()) return Skip(package.MsgID, kNoAbyss);
  // The fight's own outcome decides whether the run goes on.
  DataManager::AddOrUpdateSvrData(TowerAfter(reply->abyss(), reply->result()));
  NotifierManager::Notify<bool, std::string, std::string>(GameStageEvents::StageAbyssEnd, reply->result(),
                                                          StageReplySteps::RewardString(reply->views()), "");
}

void GameStageProxy::OnAbyssSweep(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAbyssSweep>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_abyss()) return Skip(package.MsgID, kNoAbyss);
  DataManager::AddOrUpdateSvrData(TowerAfter(reply->abyss(), reply->abyss().result()));
  WindowService().OpenGetProp(StageReplySteps::RewardRows(reply->views()));
  NotifierManager::Notify(GameStageEvents::StageAbyssSweep);
}

void GameStageProxy::OnAbyssReset(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAbyssReset>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_abyss()) return Skip(package.MsgID, kNoAbyss);
  DataManager::AddOrUpdateSvrData(TowerAfter(reply->abyss(), reply->abyss().result()));
  NotifierManager::Notify(GameStageEvents::StageAbyssReset);
}

void GameStageProxy::OnAbyssRevive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAbyssRevive>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_abyss()) return Skip(package.MsgID, kNoAbyss);
  const pb::AbyssPB& abyss = reply->abyss();
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Abyss);
  record->StageId = abyss.id();
  // A revive goes on with the layer under way; only a run not yet begun takes the reply's.
  if (record->curStageId == 0) record->curStageId = abyss.id();
  SetAbyssCounters(*record, abyss);
  record->Continue = abyss.result();
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify(GameStageEvents::StageAbyssRevive);
}
