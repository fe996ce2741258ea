// The treasure scrolls' replies: the scroll fight, the random event, the
// discard and the scrolls the server hands out.
#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/tables/TreasureStageCsvData.h"
#include "features/stages/GameStageProxy.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Treasure.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// From this event type on, the random event ends with a level, not a reward.
constexpr int32_t kFirstLevelEvent = 3;

// Drops the scroll from the bag; the player record is stored again only when it held it.
void DropScroll(std::shared_ptr<UserInfoData> user, int32_t scrollId) {
  // erase returns how many entries went, so an id that is not held gives 0 and the edited record
  // is let go without being stored.
  if (user->TreasureId.erase(scrollId) > 0) PlayerRecord::Store(std::move(user));
}

}  // namespace

// The fight's stage is found in two steps: the reply's scroll id leads to the table row id kept in
// the player's TreasureId, and that row gives the stage. Each step that finds nothing ends the
// handler before a record is stored or an event raised.
void GameStageProxy::OnTreasureBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureBegin>(package, kListenerName);
  if (!reply) return;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return PlayerRecord::LogMissing(kListenerName, package.MsgID);
  const auto held = user->TreasureId.find(reply->id());
  if (held == user->TreasureId.end()) return Skip(package.MsgID, "没有该藏宝图 " + std::to_string(reply->id()));
  const auto* row = DataManager::Get<TreasureStageCsvData>(RecordKey::Int(held->second));
  if (!row) return Skip(package.MsgID, "没有藏宝关卡 " + std::to_string(held->second));
  auto record = StageReplySteps::EditOrCreate(StageSvrData::kTreasureFight);
  // The two ids are of different sorts here: curStageId is the table row's stage, StageId the id
  // of the scroll being used.
  record->curStageId = row->StageId;
  record->StageId = reply->id();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  record->continuNums = 1;
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify(GameStageEvents::TreasureBegin);
}

// Needs the record of an earlier begin, which is why it calls Edit and not EditOrCreate. Both
// records are fetched before the scroll is dropped, so a missing one leaves the bag as it was. The
// scroll is used up whether the fight was won or lost.
void GameStageProxy::OnTreasureEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureEnd>(package, kListenerName);
  if (!reply) return;
  auto record = StageReplySteps::Edit(StageSvrData::kTreasureFight);
  if (!record) return Skip(package.MsgID, "没有藏宝战斗记录");
  auto user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  DropScroll(std::move(user), reply->id());
  if (reply->result()) {
    record->Drop = StageReplySteps::RewardRows(reply->views());
  } else {
    // The record may still hold rewards from an earlier fight, so a loss has to clear them.
    record->Drop.reset();
  }
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<bool>(GameStageEvents::TreasureEnd, reply->result());
}

void GameStageProxy::OnTreasureDiscard(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureDiscard>(package, kListenerName);
  if (!reply) return;
  auto user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  DropScroll(std::move(user), reply->id());
  // Raised even when the scroll was not in the bag and nothing was stored.
  NotifierManager::Notify(GameStageEvents::TreasureDiscard);
}

void GameStageProxy::OnTreasureRandomBegin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureRandomBegin>(package, kListenerName);
  if (!reply) return;
  // The random event has its own stage kind, apart from the kTreasureFight record that
  // OnTreasureBegin and OnTreasureEnd work on.
  auto record = StageReplySteps::EditOrCreate(StageSvrData::kRandomEventTreasureFight);
  record->StageId = reply->id();
  record->randomEventType = reply->randomeventtype();
  if (!StageReplySteps::SetPetBuffs(*record, reply->petbuff())) return Skip(package.MsgID, "宠物重复");
  record->continuNums = 1;
  DataManager::AddOrUpdateSvrData(record);
  Debuger::Log("*****======随机事件，类型为" + std::to_string(reply->randomeventtype()));
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, reply->randomeventtype());
}

void GameStageProxy::OnTreasureRandomEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureRandomEnd>(package, kListenerName);
  if (!reply) return;
  auto user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // Unlike DropScroll, this stores the player record whether or not the scroll was held.
  user->TreasureId.erase(reply->id());
  PlayerRecord::Store(std::move(user));
  // One event name goes out with two argument lists. Type 3 or higher sends two integers, the type
  // and the level value; type 2 or lower sends the result and the reward text. An observer has to
  // be registered for the list it means to receive.
  if (reply->randomeventtype() >= kFirstLevelEvent) {
    NotifierManager::Notify<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, reply->randomeventtype(),
                                              reply->shengjianglv());
  } else {
    NotifierManager::Notify<bool, std::string>(GameStageEvents::TreasureRandomEnd, reply->result(),
                                               StageReplySteps::RewardString(reply->views()));
  }
}

// Only adds scrolls: one that the player holds but the reply does not list stays in the bag.
void GameStageProxy::OnTreasureUpdate(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCStageTreasureUpdate>(package, kListenerName);
  if (!reply) return;
  auto user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  bool added = false;
  // A scroll already held keeps the row it was handed out with.
  for (const pb::TreasureDataPB& scroll : reply->treasure()) {
    // try_emplace must stand left of the ||. With added first, the short circuit would skip the
    // insertion of every scroll after the first new one.
    added = user->TreasureId.try_emplace(scroll.id(), scroll.csvid()).second || added;
  }
  // A reply with nothing new leaves the player record unstored.
  if (added) PlayerRecord::Store(std::move(user));
}
