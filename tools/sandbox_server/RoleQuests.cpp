/*
 * Measures a role's tasks against the task rows in the world and works out what the client must be
 * told. Fights arrive as deeds and raise stored counters, while other goals are read from the
 * role's state when asked for. QuestNews then finishes what reached its goal, grants titles and
 * collects the differences from what was last told, which SendQuestNews puts on the connection.
 * Deeds must therefore be counted before QuestNews runs, or their progress waits for its next
 * call.
 */
#include "RoleQuests.h"

#include <algorithm>

#include "GameConnection.h"
#include "RoleBook.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kFirstTitle = 500001;
constexpr int32_t kLastTitle = 599999;

// These goals must match the cases of QuestProgress that read the stored counter; a deed of
// another goal is dropped by CountDeeds.
bool Counted(int32_t goal) {
  return goal == RoleQuests::kKillGoal || goal == RoleQuests::kAdventureGoal || goal == RoleQuests::kTowerGoal;
}

bool InProgress(const Role& role, int32_t questId) { return role.quests.StatusOf(questId) == pb::EQS_InProgress; }

// The finish time is set only when one is recorded, so a task still in progress goes out without
// it.
pb::QuestPB Shown(int32_t id, const QuestFacts& quest, const Role& role) {
  pb::QuestPB shown;
  shown.set_id(id);
  shown.set_progress(QuestProgress(quest, id, role));
  shown.set_status(static_cast<pb::EQuestStatus>(role.quests.StatusOf(id)));
  const auto finished = role.quests.finishedAt.find(id);
  if (finished != role.quests.finishedAt.end()) shown.set_finishtime(finished->second);
  return shown;
}

}  // namespace

// A missing entry means in progress, which is why RestartTasks can reopen a task by erasing it.
int32_t RoleQuests::StatusOf(int32_t questId) const {
  const auto found = status.find(questId);
  return found == status.end() ? pb::EQS_InProgress : found->second;
}

int32_t QuestProgress(const QuestFacts& quest, int32_t questId, const Role& role) {
  switch (quest.require) {
    case RoleQuests::kKillGoal:
    case RoleQuests::kAdventureGoal:
    case RoleQuests::kTowerGoal: {
      const auto counted = role.quests.counted.find(questId);
      return counted == role.quests.counted.end() ? 0 : counted->second;
    }
    case RoleQuests::kLevelGoal:
      return role.level;
    case RoleQuests::kPetsGoal:
      return static_cast<int32_t>(role.pets.pets.size());
    case RoleQuests::kTitlesGoal:
      return static_cast<int32_t>(role.panels.titles.size());
    case RoleQuests::kArenaPlaceGoal: {
      // Done (1) once the role stands at the place or above; an unranked
      // role has no place.
      const int32_t place = role.arena.RankOf(role.roleId);
      // With a target of 10, place 3 gives 1 and place 11 gives 0; a row without a target gives 0.
      return place > 0 && !quest.targetType.empty() && place <= quest.targetType.front() ? 1 : 0;
    }
    case RoleQuests::kWorldBossGoal:
      return role.bosses.world.finalBlow ? 1 : 0;
    default:
      // Hand-in tasks: the client counts the pieces held.
      return 0;
  }
}

void CountDeeds(const SampleWorld& world, Role& role, std::span<const Deed> deeds) {
  for (const Deed& deed : deeds) {
    if (deed.times <= 0 || !Counted(deed.goal)) continue;
    for (const auto& [id, quest] : world.quests) {
      if (quest.require != deed.goal || !InProgress(role, id)) continue;
      // Only the row's first target is compared, and a kill task without targets counts nothing.
      if (deed.goal == RoleQuests::kKillGoal && (quest.targetType.empty() || quest.targetType.front() != deed.target)) {
        continue;
      }
      int32_t& counted = role.quests.counted[id];
      // The sum is made in 64 bits so that it can't overflow before the cap: 8 counted plus 5 more
      // towards a goal of 10 stores 10.
      counted = static_cast<int32_t>(std::min<int64_t>(int64_t{counted} + deed.times, quest.totalProgress));
    }
  }
}

// A monster listed twice is merged into one deed: monsters 7, 7, 9 over 2 runs give 4 kills of 7
// and 2 of 9. An unknown stage or no runs gives an empty list.
std::vector<Deed> KillsOf(const SampleWorld& world, int32_t stageId, int32_t runs) {
  std::vector<Deed> kills;
  const AdventureStage* stage = world.AnyStage(stageId);
  if (!stage || runs <= 0) return kills;
  for (const int32_t monster : stage->monsters) {
    const auto same = std::find_if(kills.begin(), kills.end(), [monster](const Deed& deed) { return deed.target == monster; });
    if (same != kills.end()) {
      same->times += runs;
    } else {
      kills.push_back({RoleQuests::kKillGoal, monster, runs});
    }
  }
  return kills;
}

void CountTowerFight(const SampleWorld& world, Role& role, int32_t layer, bool won) {
  std::vector<Deed> deeds = won ? KillsOf(world, layer, 1) : std::vector<Deed> {};
  deeds.push_back({RoleQuests::kTowerGoal, 0, 1});
  CountDeeds(world, role, deeds);
}

// The told entries stay, so the next QuestNews sees the reset tasks differ from them and reports
// the drop in progress.
void RestartTasks(const SampleWorld& world, Role& role, int32_t taskType) {
  RoleQuests& quests = role.quests;
  for (const auto& [id, quest] : world.quests) {
    if (quest.taskType != taskType) continue;
    quests.status.erase(id);
    quests.counted.erase(id);
    quests.finishedAt.erase(id);
  }
}

TaskNews QuestNews(const SampleWorld& world, Role& role, int64_t now) {
  RoleQuests& quests = role.quests;
  TaskNews news;
  // In id order, so a title earned here counts at once towards the title
  // tasks after it.
  for (const auto& [id, quest] : world.quests) {
    bool cardShown = false;
    // Only a task in progress can finish, so its time and titles are given once. Hand-in tasks are
    // left out because their progress here is always 0.
    if (quest.require != RoleQuests::kHandInGoal && InProgress(role, id) &&
        QuestProgress(quest, id, role) >= quest.totalProgress) {
      quests.finishedAt[id] = now;
      cardShown = quest.taskType == RoleQuests::kAchievementTask && quest.items.empty();
      quests.status[id] = cardShown ? pb::EQS_Reward : pb::EQS_Finish;
      for (pb::TitlePB& title : GrantTitles(role, quest.items, now)) news.titles.push_back(std::move(title));
    }
    pb::QuestPB shown = Shown(id, quest, role);
    const std::pair<int32_t, int32_t> current {shown.status(), shown.progress()};
    const auto told = quests.told.find(id);
    if (told != quests.told.end() && told->second == current) continue;
    // Stores the real status before the card's override below; storing the overridden one would
    // make the task look changed on the next call.
    quests.told[id] = current;
    // Told as finished, the client shows the achievement's card and takes it.
    if (cardShown) shown.set_status(pb::EQS_Finish);
    news.quests.push_back(std::move(shown));
  }
  return news;
}

std::vector<pb::QuestPB> QuestsOfKind(const SampleWorld& world, const Role& role, int32_t taskType) {
  std::vector<pb::QuestPB> quests;
  for (const auto& [id, quest] : world.quests) {
    if (quest.taskType == taskType) quests.push_back(Shown(id, quest, role));
  }
  return quests;
}

void AddQuestsTo(pb::SCHumanDetailInfo& info, const SampleWorld& world, const Role& role) {
  for (const auto& [id, quest] : world.quests) *info.add_quests() = Shown(id, quest, role);
}

std::vector<pb::TitlePB> GrantTitles(Role& role, const RewardGroups& groups, int64_t now) {
  std::vector<pb::TitlePB> granted;
  for (const auto& group : groups) {
    if (group.empty() || group[0] < kFirstTitle || group[0] > kLastTitle) continue;
    // An owned title makes try_emplace fail, which keeps its first time and skips repeats within
    // the groups.
    if (!role.panels.titles.try_emplace(group[0], RoleTitle{false, now}).second) continue;
    pb::TitlePB& title = granted.emplace_back();
    title.set_id(group[0]);
    title.set_time(now);
  }
  return granted;
}

// Each title goes in its own message, ahead of one message holding all changed tasks.
void SendQuestNews(GameConnection& connection, const TaskNews& news) {
  for (const pb::TitlePB& title : news.titles) {
    pb::SCTitleUpdate update;
    *update.mutable_title() = title;
    connection.Send(pb::SC_HUMAN_TITLE_UPDATE, update);
  }
  if (news.quests.empty()) return;
  pb::SCQuestUpdate update;
  for (const pb::QuestPB& quest : news.quests) *update.add_quests() = quest;
  connection.Send(pb::SC_QUEST_UPDATE, update);
}

}  // namespace sandbox
