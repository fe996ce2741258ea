/*
 * Decides from a task's state, its table row and the held item count whether to claim it, and
 * bounds the number of pet catches.
 */
#include "screens/main/DailyRoutineRules.h"

#include "data/ServerBounds.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"

namespace DailyRoutineRules {

namespace {

constexpr int32_t kHandIn = 1;

bool RewardsGoldOrScore(const TaskCsvData& row) {
  // The reward's id is the first number of the first entry; a row without one counts as neither
  // reward.
  if (row.items.empty() || row.items.front().empty()) return false;
  const int32_t first = row.items.front().front();
  return first == 100002 || first == 100005;
}

}  // namespace

bool Claims(const TaskSvrData& task, const TaskCsvData& row, int32_t held) {
  const bool finished = task.Status == TaskSvrData::kStatusFinished;
  if (row.taskType == TaskSvrData::kTaskTypeAchievement && finished) return true;
  if (row.taskType <= 2 && finished) return row.require != kHandIn || RewardsGoldOrScore(row);
  // Finished tasks of this type have returned above, so this covers unfinished hand-ins: with
  // totalProgress 5, holding 5 pieces claims and 4 does not.
  return row.taskType == 1 && task.Status != TaskSvrData::kStatusDone && row.require == kHandIn &&
         !row.targetType.empty() && held >= row.totalProgress && RewardsGoldOrScore(row);
}

int32_t Catches(const int32_t* catchCount) {
  if (!catchCount) return kCatchesWithoutRecord;
  return ServerBounds::AtMost(*catchCount, ServerBounds::kPets, "每日捕捉次数", "DailyRoutineRules");
}

}  // namespace DailyRoutineRules
