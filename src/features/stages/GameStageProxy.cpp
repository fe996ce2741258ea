#include "features/stages/GameStageProxy.h"

#include <memory>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "features/stages/StageReplySteps.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

bool GameStageProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameStageProxy>(); });
}

std::vector<int32_t> GameStageProxy::ListNetMessageInterests() const {
  return {pb::SC_STAGE_ABYSS_BEGIN,     pb::SC_STAGE_ABYSS_END,        pb::SC_STAGE_ABYSS_RESET,
          pb::SC_STAGE_ABYSS_REVIVE,    pb::SC_STAGE_ABYSS_SWEEP,      pb::SC_STAGE_ADVENTURE_BEGIN,
          pb::SC_STAGE_ADVENTURE_END,   pb::SC_STAGE_DUNGEON_BEGIN,    pb::SC_STAGE_DUNGEON_END,
          pb::SC_STAGE_RANDOM_EVENT,    pb::SC_STAGE_DEMON_BEGIN,      pb::SC_STAGE_DEMON_END,
          pb::SC_STAGE_SPREAD_BEGIN,    pb::SC_STAGE_SPREAD_END,       pb::SC_STAGE_PRACTICE_BEGIN,
          pb::SC_STAGE_PRACTICE_END,    pb::SC_STAGE_PRACTICE_FINISH,  pb::SC_TREASURE_BEGIN,
          pb::SC_TREASURE_DISCARD,      pb::SC_TREASURE_END,           pb::SC_TREASURE_UPDATE,
          pb::SC_TREASURE_RANDOM_BEGIN, pb::SC_TREASURE_RANDOM_END};
}

void GameStageProxy::HandleNetMessage(const NetPackage& package) {
  ProxyMessage::LogReceived(package.MsgID);
  switch (package.MsgID) {
    case pb::SC_STAGE_ADVENTURE_BEGIN:
      return OnAdventureBegin(package);
    case pb::SC_STAGE_ADVENTURE_END:
      return OnAdventureEnd(package);
    case pb::SC_STAGE_ABYSS_BEGIN:
      return OnAbyssBegin(package);
    case pb::SC_STAGE_ABYSS_END:
      return OnAbyssEnd(package);
    case pb::SC_STAGE_ABYSS_SWEEP:
      return OnAbyssSweep(package);
    case pb::SC_STAGE_ABYSS_RESET:
      return OnAbyssReset(package);
    case pb::SC_STAGE_ABYSS_REVIVE:
      return OnAbyssRevive(package);
    case pb::SC_STAGE_DUNGEON_BEGIN:
      return OnDungeonBegin(package);
    case pb::SC_STAGE_DUNGEON_END:
      return OnDungeonEnd(package);
    case pb::SC_STAGE_RANDOM_EVENT:
      return OnRandomEventReceive(package);
    case pb::SC_STAGE_DEMON_BEGIN:
      return OnDemonBegin(package);
    case pb::SC_STAGE_DEMON_END:
      return OnDemonEnd(package);
    case pb::SC_STAGE_SPREAD_BEGIN:
      return OnSpreadBegin(package);
    case pb::SC_STAGE_SPREAD_END:
      return OnSpreadEnd(package);
    case pb::SC_STAGE_PRACTICE_BEGIN:
      return OnPracticeBegin(package);
    case pb::SC_STAGE_PRACTICE_END:
      return OnPracticeEnd(package);
    case pb::SC_STAGE_PRACTICE_FINISH:
      return OnPracticeFinish(package);
    case pb::SC_TREASURE_BEGIN:
      return OnTreasureBegin(package);
    case pb::SC_TREASURE_END:
      return OnTreasureEnd(package);
    case pb::SC_TREASURE_DISCARD:
      return OnTreasureDiscard(package);
    case pb::SC_TREASURE_RANDOM_BEGIN:
      return OnTreasureRandomBegin(package);
    case pb::SC_TREASURE_RANDOM_END:
      return OnTreasureRandomEnd(package);
    case pb::SC_TREASURE_UPDATE:
      return OnTreasureUpdate(package);
    default:
      return;
  }
}

void GameStageProxy::Skip(int32_t msgId, std::string_view reason) {
  ProxyMessage::LogSkipped(kListenerName, msgId, reason);
}

namespace {

// The adventure part both adventure replies carry.
void SetAdventure(StageSvrData& record, const pb::AdventurePB& adventure, int32_t stageId) {
  record.StageId = adventure.id();
  record.curStageId = stageId;
  record.FinishTime = adventure.finishtime();
  record.Diff = adventure.diff();
  record.continuNums = adventure.times();
}

}  // namespace

void GameStageProxy::OnAdventureBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAdventureBegin>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_adventure()) return Skip(package.MsgID, "缺少冒险数据");
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Adventure);
  SetAdventure(*record, reply->adventure(), reply->stageid());
  record->randomCode = reply->randomcode();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  record->randomEventType = reply->randomeventtype();
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, record->Id);
}

void GameStageProxy::OnAdventureEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageAdventureEnd>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_adventure()) return Skip(package.MsgID, "缺少冒险数据");
  auto record = StageReplySteps::EditOrCreate(StageSvrData::EST_Adventure);
  SetAdventure(*record, reply->adventure(), reply->stageid());
  DataManager::AddOrUpdateSvrData(record);
  if (reply->has_spread()) {
    // A newly met spread boss starts afresh: no token or pet buffs of an earlier fight.
    auto spread = std::make_shared<StageSvrData>();
    spread->Id = reply->spread().id() + StageSvrData::kSpreadBossBase;
    spread->curStageId = reply->spread().stageid();
    spread->Star = reply->spread().star();
    DataManager::AddOrUpdateSvrData(spread);
  }
  NotifierManager::Notify<bool, std::string, std::string>(GameStageEvents::StageAdventureEnd, reply->result(),
                                                          StageReplySteps::RewardString(reply->views()),
                                                          StageReplySteps::RewardString(reply->treasureviews()));
}
