// The boss listener's wild boss replies and end push.
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/StageSvrData.h"
#include "data/records/WildBossData.h"
#include "data/tables/GodSlainCsvData.h"
#include "features/bosses/BossFightEnd.h"
#include "features/bosses/BossRecords.h"
#include "features/bosses/GameChallengeProxy.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/WildBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// The stored record of the boss, or a new one, with the boss's state set.
std::shared_ptr<WildBossData> WithState(const pb::WildBossPB& state) {
  // Starting from the stored record keeps the fields that SetState does not write. The result is
  // not stored here, so a caller can still give up without changing the table.
  auto record = BossRecords::EditWildBoss(state.bossid());
  if (!record) record = std::make_shared<WildBossData>();
  BossRecords::SetState(*record, state);
  return record;
}

}  // namespace

void GameChallengeProxy::OnWildBossPanel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossPanel>(package, kListenerName);
  if (!reply) return;
  // Built whole first: the table is replaced only by a complete list.
  std::vector<std::shared_ptr<WildBossData>> bosses;
  for (const pb::WildBossPB& state :
       ServerBounds::First(reply->boss(), ServerBounds::kWildBosses, "野外BOSS", kListenerName)) {
    // Each record starts empty, unlike in WithState, so rankings and kill history stored by
    // earlier replies do not carry over into the rebuilt table.
    auto record = std::make_shared<WildBossData>();
    BossRecords::SetState(*record, state);
    bosses.push_back(std::move(record));
  }
  for (const pb::WildBossFightPB& fight :
       ServerBounds::First(reply->fight(), ServerBounds::kWildBosses, "野外BOSS挑战", kListenerName)) {
    // Needs the Id set in the loop above, and runs after SetState so that the fight's cooldown is
    // the one kept. With bosses 1, 2 and 3, a fight for 2 marks only the second record, and a
    // fight for 9 matches none and is ignored.
    for (const auto& boss : bosses) {
      if (boss->Id != fight.bossid()) continue;
      boss->attack = true;
      boss->killedCdTime = fight.killedcdtime();
    }
  }
  // Removing first drops bosses that are no longer listed and lets the new order take effect; an
  // empty list leaves no wild boss records. The result is discarded because the records are added
  // either way.
  static_cast<void>(DataManager::RemoveTable<WildBossData>());
  for (auto& boss : bosses) DataManager::AddOrUpdateSvrData(std::move(boss));
  NotifierManager::Notify(GameStageEvents::WildBossPanel);
}

void GameChallengeProxy::OnWildBossOne(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossOne>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_boss()) return Skip(package.MsgID, "缺少野外BOSS数据");
  auto record = WithState(reply->boss());
  // The pointer is copied, not moved, because the event below still reads the record.
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<WildBossData>(GameStageEvents::WildBossOne, *record);
}

void GameChallengeProxy::OnWildBossAttackPanel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossAttackPanel>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_boss()) return Skip(package.MsgID, "缺少野外BOSS数据");
  auto fight = std::make_shared<StageSvrData>();
  fight->Id = StageSvrData::kWildBossFight;
  // The wild boss fight keeps the boss id here, whereas the world boss fight keeps the boss level
  // in the same field.
  fight->curStageId = reply->boss().bossid();
  // Must pass before the two stores below; otherwise a refused reply would have already changed
  // the boss record.
  if (!StageReplySteps::SetPetBuffs(*fight, reply->petbuff())) return Skip(package.MsgID, "宠物增益重复");
  DataManager::AddOrUpdateSvrData(WithState(reply->boss()));
  DataManager::AddOrUpdateSvrData(std::move(fight));
  NotifierManager::Notify(GameStageEvents::WildBossAttackPanel);
}

void GameChallengeProxy::OnWildBossAttack(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossAttack>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWildBoss(reply->bossid());
  if (!record) return Skip(package.MsgID, "没有野外BOSS记录：" + std::to_string(reply->bossid()));
  // Looked up under the record's own Id on every attack, so the stored record always refers to the
  // row for that boss.
  record->godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(record->Id));
  record->curHp = reply->bosscurrhp();
  record->cdTime = reply->nextfighttime();
  record->killedCdTime = 0;
  // One flag sets both fields in opposite ways: killed gives Live false and End true, not killed
  // gives Live true and End false. An attack reply can therefore clear an End that an earlier
  // message set.
  record->Live = !reply->killed();
  record->End = reply->killed();
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WildBossAttack);
}

void GameChallengeProxy::OnWildBossBuy(const NetPackage& package) {
  // Nothing is stored for a purchase; a reply that parses only leads to the event.
  if (!ProxyMessage::Parse<pb::SCWildBossBuy>(package, kListenerName)) return;
  NotifierManager::Notify(GameStageEvents::WildBossBuy);
}

void GameChallengeProxy::OnWildBossRank(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossRank>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWildBoss(reply->bossid());
  if (!record) return Skip(package.MsgID, "没有野外BOSS记录：" + std::to_string(reply->bossid()));
  // The ranking is replaced as a whole, never merged, so places from an earlier reply cannot
  // linger.
  record->listRank = BossRecords::Ranking(reply->rank());
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WildBossRank);
}

void GameChallengeProxy::OnWildBossKilled(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossKilled>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWildBoss(reply->bossid());
  if (!record) return Skip(package.MsgID, "没有野外BOSS记录：" + std::to_string(reply->bossid()));
  // Kill history has the same row form as the ranking but its own list, so the two replies can
  // arrive in either order without overwriting each other.
  record->listHistory = BossRecords::Ranking(reply->rank());
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WildBossHistory);
}

void GameChallengeProxy::OnWildBossEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWildBossEnd>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWildBoss(reply->bossid());
  if (!record) return Skip(package.MsgID, "没有野外BOSS记录：" + std::to_string(reply->bossid()));
  record->End = true;
  // A killed boss gets status 0, one that outlived its time gets 1. End is true in both cases, so
  // status is what tells them apart.
  record->status = reply->bosskilled() ? 0 : 1;
  // Stored before the fight is ended, so whatever reacts to the end finds the finished state. The
  // record is moved away here, which is why the lines below take the boss id from the reply.
  DataManager::AddOrUpdateSvrData(std::move(record));
  const std::string reward = StageReplySteps::RewardString(reply->items());
  // The event is the fallback for when BossFightEnd returns false. For boss 5 killed, the event
  // then carries true and 5; when it returns true, no event is raised.
  if (!BossFightEnd::WildBoss(reply->bosskilled(), reward, reply->bossid())) {
    NotifierManager::Notify<bool, int32_t>(GameStageEvents::WildBossEnd, reply->bosskilled(), reply->bossid());
  }
}
