// The practice stages' replies: begin, end and the day's finish.
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "features/stages/GameStageProxy.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

constexpr const char* kNoPractice = "缺少练习数据";
constexpr const char* kDuplicateScore = "难度重复";

}  // namespace

// A missing practice part, a repeated difficulty or a repeated pet leaves through Skip before
// AddOrUpdateSvrData and Notify, so observers hear of a begin only once its record has been handed
// to the DataManager.
void GameStageProxy::OnPracticeBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStagePracticeBegin>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_practice()) return Skip(package.MsgID, kNoPractice);
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Practice);
  record->StageId = reply->practice().id();
  record->randomCode = reply->randomcode();
  if (!StageReplySteps::SetPractice(*record, reply->practice())) return Skip(package.MsgID, kDuplicateScore);
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StagePracticeBegin, reply->practice().id());
}

void GameStageProxy::OnPracticeEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStagePracticeEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_practice()) return Skip(package.MsgID, kNoPractice);
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Practice);
  record->StageId = reply->practice().id();
  // StageId holds the stage the reply names, while curStageId moves on to what NextStage makes of
  // it; OnPracticeFinish sets both to the same id instead.
  record->curStageId = StageReplySteps::NextStage(reply->practice().id());
  if (!StageReplySteps::SetPractice(*record, reply->practice())) return Skip(package.MsgID, kDuplicateScore);
  // The pet buffs came with the begin reply. This reply's handler reads none, so the old ones are
  // emptied out before the record is stored.
  record->dicPetBuff.clear();
  record->Drop = StageReplySteps::RewardRows(reply->views());
  DataManager::AddOrUpdateSvrData(record);
  // Both strings stay empty because the rewards travel in record->Drop, which has to be stored
  // before this call for an observer to find it.
  NotifierManager::Notify<bool, std::string, std::string>(GameStageEvents::StagePracticeEnd, reply->result(), "",
                                                          "");
}

void GameStageProxy::OnPracticeFinish(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStagePracticeFinish>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_practice()) return Skip(package.MsgID, kNoPractice);
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Practice);
  record->StageId = reply->practice().id();
  // The day is finished, so there is no step to a next stage here.
  record->curStageId = reply->practice().id();
  if (!StageReplySteps::SetPractice(*record, reply->practice())) return Skip(package.MsgID, kDuplicateScore);
  record->dicPetBuff.clear();
  record->Drop = StageReplySteps::RewardRows(reply->views());
  DataManager::AddOrUpdateSvrData(record);
  // The event carries no values; an observer that needs the stage or the rewards has to read them
  // from the stored record.
  NotifierManager::Notify(GameStageEvents::StagePracticeFinish);
}
