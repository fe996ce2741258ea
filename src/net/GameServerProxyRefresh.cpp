// The login listener's updates of the player after the snapshot: properties,
// the daily and weekly refreshes, the new treasure and the activity buff.
#include <memory>
#include <utility>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/BuffSvrData.h"
#include "data/records/PetTeamData.h"
#include "net/GameServerProxy.h"
#include "net/NetPackage.h"
#include "net/listeners/LoginRecordRules.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/ActivitiesBuff.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

constexpr int32_t kDailyTaskType = 1;
constexpr int32_t kWeeklyTaskType = 2;

// Swaps the whole set of one task type: the old tasks go before the new ones are stored, since
// removing afterwards could take the new ones too. An empty list leaves no tasks of that type. It
// is a template so that it takes whatever container type quests() returns.
template <typename Quests>
void ReplaceTasks(int32_t taskType, const Quests& quests) {
  LoginRecordRules::RemoveTasksOfType(taskType);
  for (const pb::QuestPB& quest : ServerBounds::First(quests, ServerBounds::kQuests, "任务", "GameServerProxy")) {
    LoginRecordRules::StoreQuest(quest);
  }
}

}  // namespace

void GameServerProxy::OnPropUpdate(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCHumanPropLongUpdate>(package, kListenerName);
  if (!update) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::Edit();
  if (!user) {
    // Only a session without a login gets here; its counters still have a
    // home, under the placeholder user id 1.
    user = std::make_shared<UserInfoData>();
    user->userId = 1;
  }
  // All properties are applied to one record in message order, then stored once and announced
  // once, so observers do not see half a batch.
  for (const pb::HumanPropLongPB& prop : update->props()) {
    LoginRecordRules::ApplyLongProp(*user, prop.type(), prop.value(), LoginRecordRules::LevelRule::KeepLastLv);
  }
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
}

// Each part is refreshed on its own: without a pet team or a player record the matching block is
// skipped, yet stages and tasks are still updated and the event still goes out.
void GameServerProxy::OnDailyRefresh(const NetPackage& package) {
  const auto refresh = ProxyMessage::Parse<pb::SCHumanDailyRefresh>(package, kListenerName);
  if (!refresh) return;
  if (refresh->has_stage()) {
    LoginRecordRules::StoreStages(refresh->stage(), LoginRecordRules::StageSource::DailyRefresh);
  }
  ReplaceTasks(kDailyTaskType, refresh->quests());
  // A default-made PetTeamData supplies the key of the stored one. The record is read through a
  // const pointer, so a copy takes the new catch count and replaces it, keeping its other fields.
  if (const PetTeamData* stored = DataManager::Get<PetTeamData>(PetTeamData().Id)) {
    auto team = std::make_shared<PetTeamData>(*stored);
    team->CatchCount = refresh->petshengyucatchcount();
    DataManager::AddOrUpdateSvrData(std::move(team));
  }
  if (std::shared_ptr<UserInfoData> user = PlayerRecord::Edit()) {
    // Sign-in and shop data overwrite the record only when sent; reading an absent one would reset
    // the values to 0.
    if (refresh->has_signin()) {
      user->signDay = refresh->signin().day();
      user->signTime = refresh->signin().time();
    }
    if (refresh->has_shop()) user->buyNumType2 = refresh->shop().buynum();
    // A new day: every gift pack may be bought again.
    user->dicChargePack.clear();
    PlayerRecord::Store(std::move(user));
  }
  NotifierManager::Notify(UserInfoEvents::UserDailyRefresh);
}

void GameServerProxy::OnWeeklyRefresh(const NetPackage& package) {
  const auto refresh = ProxyMessage::Parse<pb::SCHumanWeeklyRefresh>(package, kListenerName);
  if (!refresh) return;
  // Done before the player check, so the weekly tasks are replaced even without a player record.
  // In that case, unlike the daily refresh, no event follows.
  ReplaceTasks(kWeeklyTaskType, refresh->quests());
  std::shared_ptr<UserInfoData> user = PlayerRecord::Edit();
  if (!user) return;
  const bool buffChanged = refresh->has_activities();
  if (buffChanged) user->ActivityBuff = BuffSvrData::FromActivity(refresh->activities());
  // Gift pack purchases are cleared here as well as on the daily refresh, whether or not the buff
  // changed.
  user->dicChargePack.clear();
  PlayerRecord::Store(std::move(user));
  // Raised once the record is stored, so observers read the new buff.
  if (buffChanged) NotifierManager::Notify(UserInfoEvents::BuffUpdate);
  NotifierManager::Notify(UserInfoEvents::UserWeeklyRefresh);
}

void GameServerProxy::OnNewTreasure(const NetPackage& package) {
  if (!ProxyMessage::Parse<pb::SCHumanNewTreasure>(package, kListenerName)) return;
  // The message serves as a signal: its content is not read, and the event is raised only if the
  // player record could be stored again.
  if (PlayerRecord::StoreAgain()) NotifierManager::Notify(GameStageEvents::UseTreasureItem);
}

void GameServerProxy::OnActivitiesBuff(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCActivitiesBuffUpdate>(package, kListenerName);
  // An update without activities is ignored, so the current buff stays instead of being replaced
  // by one built from an empty message.
  if (!update || !update->has_activities()) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::Edit();
  if (!user) return;
  user->ActivityBuff = BuffSvrData::FromActivity(update->activities());
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::BuffUpdate);
}
