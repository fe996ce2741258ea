#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TaskCsvData;
class TaskSvrData;

// The task window's pure rules: what a row shows, the order of a tab's list
// and the arithmetic of the developer mode's monster runs. Held item counts
// come in as arguments, so the rules read no store. Stateless.
namespace TaskRules {

inline constexpr int32_t kDailyTab = 1;
inline constexpr int32_t kWeeklyTab = 2;
inline constexpr int32_t kRequireItem = 1;
inline constexpr int32_t kRequireMonster = 2;
inline constexpr const char* kFillClaimable = "ui_main_ProgressExp04";
inline constexpr const char* kFillInProgress = "ui_main_ProgressExp03";

// A task handed in as pieces of the item named first in its goal.
[[nodiscard]] bool IsItemTask(const TaskCsvData& row);
// The item an item task asks for; 0 for any other task.
[[nodiscard]] int32_t TargetItem(const TaskCsvData& row);

struct RowView {
  bool claimable = false;
  bool done = false;
  // "完成", or the capped count and the goal joined by "/".
  std::string progressText;
  float bar = 0;
  const char* fill = kFillInProgress;
  // "提交" for an item hand-in, "领取" for any other.
  std::string claimLabel;
  bool jump = false;
};
// What the row of the task shows; held is the count of the task's target
// item (ignored unless it is an item task), eggshell the developer mode.
[[nodiscard]] RowView ViewOf(const TaskSvrData& task, const TaskCsvData& row, int32_t held, bool eggshell);

// The status an item task not yet taken has by the pieces held: claimable
// when there are enough, in progress otherwise; other tasks keep theirs.
[[nodiscard]] int32_t EvaluatedStatus(const TaskSvrData& task, const TaskCsvData& row, int32_t held);
// Claimable first, then in progress, then taken; equal statuses by id.
[[nodiscard]] bool ListsBefore(const TaskSvrData& a, const TaskSvrData& b);

// Runs of F fights each that cover the goal: the quotient rounded up.
[[nodiscard]] int32_t JumpRuns(int32_t totalProgress, int32_t fightsPerRun);
// Seconds a run waits before it is reported: two a fight and three more.
[[nodiscard]] float JumpRunSeconds(int32_t fightsPerRun);
// The adventure stage where the monster of the chapter and stage lives.
[[nodiscard]] int32_t JumpStageId(int32_t chapter, int32_t stage);

}  // namespace TaskRules
