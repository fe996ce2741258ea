#pragma once

#include <cstdint>

#include "RoleQuests.h"
#include "platform/Result.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// The task window's requests as changes of the role: claiming a task,
// resetting the day's tasks and signing in. Each is checked whole before
// anything changes, so a refused request leaves the role as it was; a
// refusal names the text the player reads (RefusedWith). Pure over the role
// and the sample world; the game server's thread (inside RoleBook::Update).

// A claimed task's reply and what else the claim moved on, told before the
// reply so that its redraw shows them: the titles the reward gave and the
// other tasks they reached.
struct TaskClaim {
  com::halcyon::protomsg::SCQuestReward reply;
  TaskNews news;
};
// A task is claimed once it is finished; a hand-in task once the role holds
// its pieces, which it hands over.
[[nodiscard]] platform::Result<TaskClaim> ClaimTask(Role& role, const SampleWorld& world, int32_t questId,
                                                    int64_t now, RewardBatch& rewards, StackChanges& handed);

// A reset's reply (every daily task as new), the resets used today and the
// other tasks that moved. The client allows one reset a game day and shows
// its price as kTaskResetPrice.
struct TaskReset {
  com::halcyon::protomsg::SCQuestReset reply;
  int32_t resetsUsed = 0;
  TaskNews news;
};
inline constexpr int64_t kTaskResetPrice = 150;
[[nodiscard]] platform::Result<TaskReset> ResetDailyTasks(Role& role, const SampleWorld& world, int64_t now,
                                                          StackChanges& paid);

// The days are signed in order, one a game day, each giving its row's
// reward raised by the VIP level's sign-in rate.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCSignIn> SignIn(Role& role, const SampleWorld& world,
                                                                       int32_t day, int64_t now,
                                                                       RewardBatch& rewards);

}  // namespace sandbox
