/*
 * Turns quest, title and sign-in messages into changes of the stored records. The route table
 * leads a message to its handler, which parses it, returns on failure, changes the TaskSvrData or
 * UserInfoData record held by DataManager, and only then opens popups and raises events, so
 * windows that redraw read the new values. Quest updates and resets share ApplyQuest, while a
 * reward reply writes its fields directly. The title and sign-in handlers go through User and do
 * nothing while the player record is absent.
 */
#include "features/economy/GameTaskProxy.h"

#include <memory>
#include <string>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/TaskCsvData.h"
#include "engine/Log.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/LoginRecordRules.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"
#include "proto/client/Title.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// The stored task of the quest filled from it in place, or a new one stored;
// the result is the achievement rule's: a finished achievement with nothing
// to claim, now stored as taken.
bool ApplyQuest(const pb::QuestPB& quest) {
  // DataManager::Get returns a plain pointer that is null when no task has this id. A known quest
  // is therefore changed on its existing object and never stored a second time.
  if (TaskSvrData* stored = DataManager::Get<TaskSvrData>(RecordKey::Int(quest.id()))) return stored->ApplyQuest(quest);
  auto task = std::make_shared<TaskSvrData>();
  // The result is read before the move, because the task pointer is empty once DataManager has
  // taken it over.
  const bool achieved = task->ApplyQuest(quest);
  DataManager::AddOrUpdateSvrData(std::move(task));
  return achieved;
}

// Returns null after logging a warning that names the skipped message, so callers only need to
// test the pointer and leave.
UserInfoData* User(const char* what) {
  UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) engine::Log::Warning(std::string(GameTaskProxy::kListenerName) + ": " + what + " before the player record; skipped");
  return user;
}

}  // namespace

bool GameTaskProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameTaskProxy>(); });
}

std::span<const GameTaskProxy::Route> GameTaskProxy::Routes() {
  // The table is static because the returned span only points at it and must stay valid after the
  // call.
  static constexpr Route kRoutes[] = {
      {pb::SC_QUEST_REWARD, &GameTaskProxy::OnQuestReward},
      {pb::SC_QUEST_UPDATE, &GameTaskProxy::OnQuestUpdate},
      {pb::SC_QUEST_RESET, &GameTaskProxy::OnQuestReset},
      {pb::SC_HUMAN_CHANGE_TITLE, &GameTaskProxy::OnChangeTitle},
      {pb::SC_HUMAN_TITLE_UPDATE, &GameTaskProxy::OnTitleUpdate},
      {pb::SC_HUMAN_SIGN_IN, &GameTaskProxy::OnSignIn},
      {pb::SC_HUMAN_TITLE_DEL, &GameTaskProxy::OnTitleDel},
  };
  return kRoutes;
}

void GameTaskProxy::OnQuestReward(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCQuestReward>(package, kListenerName);
  if (!reply) return;
  const pb::QuestPB& quest = reply->quest();
  TaskSvrData* task = DataManager::Get<TaskSvrData>(RecordKey::Int(quest.id()));
  // A reward for a task that is not stored ends here: no record is made, no popup opens and no
  // event is raised.
  if (!task) return;
  // The server's word as it stands: a claimed achievement is not announced
  // again, and the experience stays what it was.
  task->progress = quest.progress();
  task->Status = TaskSvrData::MapQuestStatus(quest.status());
  // The table row is looked up again from the task's own id and can be null, which is why
  // OnQuestUpdate tests TaskCsv before using it.
  task->TaskCsv = DataManager::Get<TaskCsvData>(RecordKey::Int(task->Id));
  task->CompleteTime = quest.finishtime();
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameEmailEvents::GetTaskReward);
}

void GameTaskProxy::OnQuestUpdate(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCQuestUpdate>(package, kListenerName);
  if (!reply) return;
  for (const pb::QuestPB& quest : ServerBounds::First(reply->quests(), ServerBounds::kQuests, "任务", kListenerName)) {
    if (!ApplyQuest(quest)) continue;
    // ApplyQuest reports only true or false and may just have created the record, so the task is
    // fetched again by id. Without a table row there is nothing to show and the popup is left out.
    const TaskSvrData* task = DataManager::Get<TaskSvrData>(RecordKey::Int(quest.id()));
    if (task && task->TaskCsv) WindowService().OpenGetAchieve(*task->TaskCsv);
  }
  // Raised once after the loop, so several quests in one message cause a single redraw. It is
  // raised even when no achievement was finished.
  NotifierManager::Notify(GameEmailEvents::GetTaskUpdate);
}

void GameTaskProxy::OnQuestReset(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCQuestReset>(package, kListenerName);
  if (!reply) return;
  // Must come before the loop: afterwards it would also remove the type 1 tasks that this message
  // has just stored.
  LoginRecordRules::RemoveTasksOfType(1);
  // The achievement rule holds here too, but a reset announces nothing.
  for (const pb::QuestPB& quest : ServerBounds::First(reply->quests(), ServerBounds::kQuests, "任务", kListenerName)) {
    static_cast<void>(ApplyQuest(quest));
  }
  NotifierManager::Notify(GameEmailEvents::GetTaskUpdate);
}

void GameTaskProxy::OnChangeTitle(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanChangeTitle>(package, kListenerName);
  if (!reply) return;
  UserInfoData* user = User("a title change");
  if (!user) return;
  // Down first, so a title taken down and put up again stays worn; a title
  // is never added here.
  if (auto down = user->dicTitle.find(reply->downtitleid()); down != user->dicTitle.end()) down->second.first = false;
  // Each id is looked up on its own, so an unknown one is passed over while the other still takes
  // effect.
  if (auto up = user->dicTitle.find(reply->uptitleid()); up != user->dicTitle.end()) up->second.first = true;
  NotifierManager::Notify(UserInfoEvents::ChangeTitle);
}

void GameTaskProxy::OnTitleUpdate(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCTitleUpdate>(package, kListenerName);
  if (!reply) return;
  UserInfoData* user = User("a title update");
  if (!user) return;
  // The entry is replaced whole: a title the player already has gets the new time and is stored as
  // not worn.
  user->dicTitle.insert_or_assign(reply->title().id(), UserInfoData::TitleEntry{false, reply->title().time()});
}

void GameTaskProxy::OnSignIn(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCSignIn>(package, kListenerName);
  if (!reply) return;
  // Without this test a missing sign-in part would read as protobuf defaults and overwrite the
  // stored day and time with zeros.
  if (!reply->has_signin()) {
    engine::Log::Warning(std::string(kListenerName) + ": a sign-in reply without its day; ignored");
    return;
  }
  UserInfoData* user = User("a sign-in");
  if (!user) return;
  user->signDay = reply->signin().day();
  user->signTime = reply->signin().time();
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(UserInfoEvents::SignIn);
}

void GameTaskProxy::OnTitleDel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCTitleDel>(package, kListenerName);
  if (!reply) return;
  UserInfoData* user = User("a title removal");
  if (!user) return;
  // Erasing an id the player does not have changes nothing, so repeated or unknown ids are
  // harmless.
  for (const int32_t id : reply->titleid()) user->dicTitle.erase(id);
  NotifierManager::Notify(UserInfoEvents::ChangeTitle);
}
