/*
 * Turns the world boss messages into one stored record and tells observers about each change. The
 * route table pairs every message id with a handler; a handler that stores data parses the reply,
 * edits the record it gets from BossRecords, stores it and only then raises its event, so
 * observers read the new state. The panel reply may create the record, while the fight, revive,
 * cooldown and fight panel replies are skipped until it exists. The start push only asks for a new
 * panel, and the end push passes the result to BossFightEnd.
 */
#include "features/bosses/GameChallengeProxy.h"

#include <memory>
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "features/bosses/BossFightEnd.h"
#include "features/bosses/BossRecords.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/StageReplySteps.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// What the fight reply and the fight panel both tell of the running fight.
template <typename Reply>
void SetTurn(WorldBossData& boss, const Reply& reply) {
  // The two replies are separate generated types with the same getters, hence the template. Live
  // is left to the callers: the fight reply takes it from its killed flag, the fight panel sets it
  // to true.
  boss.BossHp = reply.bosscurrhp();
  boss.cdTime = reply.nextfighttime();
  boss.Rank = BossRecords::OwnPlace(reply.myrank());
  boss.totalHurt = reply.mydamage();
  boss.joinNum = reply.joinnum();
  BossRecords::SetRolls(boss, reply.rolls());
}

}  // namespace

bool GameChallengeProxy::AddTo(NetListenerRegistry& registry) {
  // The registry gets a factory, not a listener, so the instance exists only once the factory
  // runs. The NetManager argument is not needed to build it.
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameChallengeProxy>(); });
}

std::span<const GameChallengeProxy::Route> GameChallengeProxy::Routes() {
  // The table must be static because the returned span only points at it; an ordinary local array
  // would be gone when the caller reads it.
  static constexpr Route kRoutes[] = {
      {pb::SC_WORLD_BOSS_PANEL, &GameChallengeProxy::OnWorldBossPanel},
      {pb::SC_WORLD_BOSS_FIGHT, &GameChallengeProxy::OnWorldBossFight},
      {pb::SC_WORLD_BOSS_REVIVE, &GameChallengeProxy::OnWorldBossRevive},
      {pb::SC_WORLD_BOSS_CLEAN_CD, &GameChallengeProxy::OnWorldBossCleanCd},
      {pb::SC_WORLD_BOSS_FIGHT_PANEL, &GameChallengeProxy::OnWorldBossFightPanel},
      {pb::SC_WORLD_BOSS_START, &GameChallengeProxy::OnWorldBossStart},
      {pb::SC_WORLD_BOSS_END, &GameChallengeProxy::OnWorldBossEnd},
      {pb::SC_WILD_BOSS_PANEL, &GameChallengeProxy::OnWildBossPanel},
      {pb::SC_WILD_BOSS_ONE, &GameChallengeProxy::OnWildBossOne},
      {pb::SC_WILD_BOSS_ATTACK_PANEL, &GameChallengeProxy::OnWildBossAttackPanel},
      {pb::SC_WILD_BOSS_ATTACK, &GameChallengeProxy::OnWildBossAttack},
      {pb::SC_WILD_BOSS_BUY, &GameChallengeProxy::OnWildBossBuy},
      {pb::SC_WILD_BOSS_RANK, &GameChallengeProxy::OnWildBossRank},
      {pb::SC_WILD_BOSS_KILLED, &GameChallengeProxy::OnWildBossKilled},
      {pb::SC_WILD_BOSS_END, &GameChallengeProxy::OnWildBossEnd},
  };
  return kRoutes;
}

void GameChallengeProxy::Skip(int32_t msgId, std::string_view reason) {
  ProxyMessage::LogSkipped(kListenerName, msgId, reason);
}

void GameChallengeProxy::OnWorldBossPanel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWorldBossPanel>(package, kListenerName);
  if (!reply) return;
  // Protobuf returns a default instance for an absent sub-message, so without this check a partial
  // reply would overwrite the record with zeros.
  if (!reply->has_boospb() || !reply->has_personalpb()) return Skip(package.MsgID, "世界BOSS面板缺少BOSS或个人数据");
  const pb::WorldBossPB& boss = reply->boospb();
  const pb::WorldBossPersonalPB& personal = reply->personalpb();
  // Every reader looks the one world boss up under one key; the panel's boss
  // id is not a second key.
  if (boss.bossid() != WorldBossData::kUpdatedKey) {
    // A different id is only logged; the reply is still applied in full under kUpdatedKey.
    Debuger::LogWarning("世界BOSS面板的BOSS编号 " + std::to_string(boss.bossid()) + " 仍存于编号 " +
                        std::to_string(WorldBossData::kUpdatedKey));
  }
  // No other world boss handler creates the record, so the panel has to arrive before the other
  // replies can take effect.
  auto record = BossRecords::EditWorldBoss();
  if (!record) record = std::make_shared<WorldBossData>();
  record->Id = WorldBossData::kUpdatedKey;
  record->BossHp = boss.bosscurrhp();
  record->BossLv = boss.bosslevel();
  // cdTime has two sources: the killed cooldown here and the next fight time in SetTurn. Whichever
  // reply came last decides the value.
  record->cdTime = personal.killedcdtime();
  // No rolls are read from the panel, so those left by an earlier fight or revive reply are
  // dropped.
  record->dicBossRoll.clear();
  record->endTime = reply->endtime();
  record->startTime = reply->starttime();
  record->joinNum = reply->joinnum();
  record->Live = true;
  record->Rank = BossRecords::OwnPlace(personal.rank());
  record->reviveNum = personal.revivenum();
  record->totalHurt = personal.damage();
  // The assignment replaces the whole list, so it has to come before the final blow is inserted.
  // If Ranking returns three rows and there is a final blow, the list ends with four and the blow
  // is at index 0.
  record->listRank = BossRecords::Ranking(reply->rank());
  if (reply->has_final()) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    // The final blow heads the list under place 0, whatever place it came with.
    pb::HumanRankInfoPB finalRow = reply->final();
    finalRow.set_rank(0);
    // Without user data the role id 0 is passed instead. When the row cannot be converted, the
    // list stays as Ranking made it.
    if (auto finalBlow = RankInfoData::FromBossRanking(finalRow, user ? user->roleId : 0)) {
      // Set again after the conversion, so the head entry has place 0 whatever the conversion made
      // of the rank.
      finalBlow->Id = 0;
      record->listRank.insert(record->listRank.begin(), std::move(*finalBlow));
    }
  }
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WorldBossPanel);
}

void GameChallengeProxy::OnWorldBossFight(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWorldBossFight>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWorldBoss();
  if (!record) return Skip(package.MsgID, "没有世界BOSS记录");
  record->Live = !reply->killed();
  SetTurn(*record, *reply);
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WorldBossFight);
}

void GameChallengeProxy::OnWorldBossRevive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWorldBossRevive>(package, kListenerName);
  if (!reply) return;
  // Only code 0 changes the record. With code 3, for example, nothing is stored but the event
  // still goes out carrying 3; with code 0 and no record there is no event. cdTime and joinNum
  // keep their earlier values in either case.
  if (reply->code() == 0) {
    auto record = BossRecords::EditWorldBoss();
    if (!record) return Skip(package.MsgID, "没有世界BOSS记录");
    record->Live = true;
    record->BossHp = reply->bosscurrhp();
    record->reviveNum = static_cast<int32_t>(reply->revivenum());
    record->Rank = BossRecords::OwnPlace(reply->myrank());
    record->totalHurt = reply->mydamage();
    BossRecords::SetRolls(*record, reply->rolls());
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
  NotifierManager::Notify<int32_t>(GameStageEvents::WorldBossRevive, reply->code());
}

void GameChallengeProxy::OnWorldBossCleanCd(const NetPackage& package) {
  // The reply's content is not used; its arrival is enough to clear the cooldown below.
  if (!ProxyMessage::Parse<pb::SCWorldBossCleanCd>(package, kListenerName)) return;
  auto record = BossRecords::EditWorldBoss();
  if (!record) return Skip(package.MsgID, "没有世界BOSS记录");
  record->Live = true;
  record->cdTime = 0;
  DataManager::AddOrUpdateSvrData(std::move(record));
  NotifierManager::Notify(GameStageEvents::WorldBossCleanCd);
}

void GameChallengeProxy::OnWorldBossFightPanel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWorldBossFightPanel>(package, kListenerName);
  if (!reply) return;
  auto record = BossRecords::EditWorldBoss();
  if (!record) return Skip(package.MsgID, "没有世界BOSS记录");
  // The fight record is built new, so nothing of an earlier fight carries over into this one.
  auto fight = std::make_shared<StageSvrData>();
  fight->Id = StageSvrData::kWorldBossFight;
  // Checked before either record is stored, so repeated pet buffs leave both the boss and the
  // fight as they were.
  if (!StageReplySteps::SetPetBuffs(*fight, reply->petbuff())) return Skip(package.MsgID, "宠物增益重复");
  record->Live = true;
  SetTurn(*record, *reply);
  // The level comes from the boss record, not from this reply, and must be read before the record
  // is moved away below.
  fight->curStageId = record->BossLv;
  DataManager::AddOrUpdateSvrData(std::move(record));
  DataManager::AddOrUpdateSvrData(std::move(fight));
  NotifierManager::Notify(GameStageEvents::WorldBossFightPanel);
}

void GameChallengeProxy::OnWorldBossStart(const NetPackage& package) {
  if (!ProxyMessage::Parse<pb::SCWorldBossStart>(package, kListenerName)) return;
  // Nothing is stored or announced here; OnWorldBossPanel does both when the answer arrives.
  NetAPI::WorldBossPanel();
}

void GameChallengeProxy::OnWorldBossEnd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCWorldBossEnd>(package, kListenerName);
  if (!reply) return;
  // A new panel is requested only after a kill, but BossFightEnd is told of the end in both cases.
  if (reply->bosskilled()) NetAPI::WorldBossPanel();
  BossFightEnd::WorldBoss(reply->bosskilled());
}
