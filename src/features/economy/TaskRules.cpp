/*
 * Works out a task row's display, its place in the list and the numbers of the jump runs from the
 * records passed in. IsItemTask decides which measure counts: item tasks go by the pieces held,
 * others by the stored status and progress. EvaluatedStatus and ViewOf both compare held with
 * totalProgress and must stay in step, or a row could sort as claimable without showing its
 * button.
 */
#include "features/economy/TaskRules.h"

#include <algorithm>

#include "app/StringUtil.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"

namespace TaskRules {

bool IsItemTask(const TaskCsvData& row) { return row.require == kRequireItem && !row.targetType.empty(); }

int32_t TargetItem(const TaskCsvData& row) { return IsItemTask(row) ? row.targetType.front() : 0; }

int32_t EvaluatedStatus(const TaskSvrData& task, const TaskCsvData& row, int32_t held) {
  // A done task stays done however many pieces are held, so gathering the item again does not
  // reopen it.
  if (!IsItemTask(row) || task.Status == TaskSvrData::kStatusDone) return task.Status;
  return held >= row.totalProgress ? TaskSvrData::kStatusFinished : TaskSvrData::kStatusInProgress;
}

RowView ViewOf(const TaskSvrData& task, const TaskCsvData& row, int32_t held, bool eggshell) {
  RowView view;
  const bool itemTask = IsItemTask(row);
  view.done = task.Status == TaskSvrData::kStatusDone;
  view.claimable = itemTask ? !view.done && held >= row.totalProgress : task.Status == TaskSvrData::kStatusFinished;
  // Capped at the goal: progress 30 of 20 on a task still in progress reads as 20 of 20 and fills
  // the bar to 1, not 1.5.
  const int32_t count = std::min(itemTask ? held : task.progress, row.totalProgress);
  if (view.claimable || view.done) {
    view.progressText = "完成";
    view.bar = 1;
    view.fill = kFillClaimable;
  } else {
    view.progressText = StringUtil::ChangeNumSimStyle(count) + "/" + StringUtil::ChangeNumSimStyle(row.totalProgress);
    // A goal of zero or less gives an empty bar instead of a division by zero.
    view.bar = row.totalProgress > 0 ? static_cast<float>(count) / static_cast<float>(row.totalProgress) : 0;
  }
  view.claimLabel = row.require == kRequireItem ? "提交" : "领取";
  view.jump = eggshell && row.taskType == kDailyTab && !view.claimable &&
              task.Status == TaskSvrData::kStatusInProgress && !row.targetType.empty() && row.targetType.front() >= 1 &&
              row.require == kRequireMonster;
  return view;
}

bool ListsBefore(const TaskSvrData& a, const TaskSvrData& b) {
  // Sorts by the status number itself, so the list order depends on the values of the TaskSvrData
  // status constants.
  if (a.Status != b.Status) return a.Status < b.Status;
  return a.Id < b.Id;
}

int32_t JumpRuns(int32_t totalProgress, int32_t fightsPerRun) {
  // No fights per run means no runs, which also keeps the division below from dividing by zero.
  if (fightsPerRun <= 0) return 0;
  // 12 over 5 gives 2 + 1 = 3, and 10 over 5 gives 2. Testing the remainder avoids the overflow
  // that adding to a large goal before dividing could cause.
  return totalProgress / fightsPerRun + (totalProgress % fightsPerRun != 0 ? 1 : 0);
}

float JumpRunSeconds(int32_t fightsPerRun) { return static_cast<float>(fightsPerRun * 2 + 3); }

// Chapter 2, stage 3 gives 20 + 3 + 990 = 1013. Each chapter spans ten ids, so stage 11 of one
// chapter equals stage 1 of the next.
int32_t JumpStageId(int32_t chapter, int32_t stage) { return chapter * 10 + stage + 990; }

}  // namespace TaskRules
