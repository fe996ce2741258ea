#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "SampleWorld.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Title.pb.h"

namespace sandbox {

class GameConnection;
struct Role;

// A role's tasks on the local game server: daily and weekly tasks and
// achievements alike, by the goal kind of their row (`require`). A hand-in
// task is claimed once the role holds its pieces (the client counts them);
// kills, adventure fights and tower fights are counted as the role does
// them; the level, the pets held, the titles owned, the arena place and the
// world boss's final blow are read from the role's state. A task that reaches its goal is finished once, at that
// time; an achievement without a reward is taken at once, since there is
// nothing to claim. Daily tasks start over each game day (from 05:00 local
// time) and weekly tasks each game week (from Monday), when the role's day
// turns (RoleDays.h). Kept in the role; the game server's thread only.
struct RoleQuests {
  static constexpr int32_t kDailyTask = 1;
  static constexpr int32_t kWeeklyTask = 2;
  static constexpr int32_t kAchievementTask = 3;

  static constexpr int32_t kHandInGoal = 1;
  static constexpr int32_t kKillGoal = 2;
  static constexpr int32_t kAdventureGoal = 3;
  static constexpr int32_t kTowerGoal = 4;
  static constexpr int32_t kLevelGoal = 5;
  static constexpr int32_t kPetsGoal = 6;
  static constexpr int32_t kTitlesGoal = 7;
  // Standing in the arena at the place of the row's first target or above.
  static constexpr int32_t kArenaPlaceGoal = 8;
  // Dealing the world boss its final blow.
  static constexpr int32_t kWorldBossGoal = 9;

  // Task id -> its EQuestStatus; a task not listed is in progress.
  std::map<int32_t, int32_t> status;
  // Task id -> what was counted towards it (kills and fights).
  std::map<int32_t, int32_t> counted;
  // Task id -> when it reached its goal, in server seconds.
  std::map<int32_t, int64_t> finishedAt;
  // Task id -> the status and progress the client was last told.
  std::map<int32_t, std::pair<int32_t, int32_t>> told;
  // Daily-task resets used today.
  int32_t resets = 0;

  [[nodiscard]] int32_t StatusOf(int32_t questId) const;

  friend bool operator==(const RoleQuests&, const RoleQuests&) = default;
};

// Something the role did that tasks of a goal kind count: the goal, its
// target (the monster for kills, else 0) and how many times.
struct Deed {
  int32_t goal = 0;
  int32_t target = 0;
  int32_t times = 1;
};

// What the tasks changed since the client was last told: the tasks whose
// status or progress moved and the titles their goals brought.
struct TaskNews {
  std::vector<com::halcyon::protomsg::QuestPB> quests;
  std::vector<com::halcyon::protomsg::TitlePB> titles;
};

[[nodiscard]] int32_t QuestProgress(const QuestFacts& quest, int32_t questId, const Role& role);
// Counts the deeds towards every task in progress of their goal (a kill
// only towards tasks of its monster), up to each task's goal.
void CountDeeds(const SampleWorld& world, Role& role, std::span<const Deed> deeds);
// The kills of won fights of a stage: every monster of its row, once a run.
[[nodiscard]] std::vector<Deed> KillsOf(const SampleWorld& world, int32_t stageId, int32_t runs);
// A reported tower fight counts as a challenge, won or lost; a won one also
// counts its monsters.
void CountTowerFight(const SampleWorld& world, Role& role, int32_t layer, bool won);
// Puts back the tasks of one kind (RoleQuests::kDailyTask, kWeeklyTask) as
// new, as a new day or week and a paid reset do.
void RestartTasks(const SampleWorld& world, Role& role, int32_t taskType);
// Finishes the tasks that reached their goal since the last look, giving
// the titles their rewards name (a title is earned with its goal, not with
// the claim), and returns every task whose status or progress differs from
// what the client was last told, as the quest update shows them, with the
// titles given; they count as told.
TaskNews QuestNews(const SampleWorld& world, Role& role, int64_t now);
// The tasks of one kind as they stand.
[[nodiscard]] std::vector<com::halcyon::protomsg::QuestPB> QuestsOfKind(const SampleWorld& world, const Role& role,
                                                                        int32_t taskType);
// Every task with its progress, status and finish time.
void AddQuestsTo(com::halcyon::protomsg::SCHumanDetailInfo& info, const SampleWorld& world, const Role& role);
// Gives the titles among the reward groups the role does not own yet and
// returns them as the title update shows them.
std::vector<com::halcyon::protomsg::TitlePB> GrantTitles(Role& role, const RewardGroups& groups, int64_t now);

// Sends the titles gained and the tasks changed (nothing when both are
// empty): before a claim's reply, so the reply's redraw shows them.
void SendQuestNews(GameConnection& connection, const TaskNews& news);

}  // namespace sandbox
