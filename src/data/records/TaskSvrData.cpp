/*
 * Copies a quest message into the task record: the id picks the table row, and the status is
 * mapped to the local states before it is tested.
 */
#include "data/records/TaskSvrData.h"

#include "data/DataManager.h"
#include "data/tables/TaskCsvData.h"
#include "proto/client/Quest.pb.h"

int32_t TaskSvrData::MapQuestStatus(int32_t questStatus) {
  switch (questStatus) {
    case com::halcyon::protomsg::EQS_Finish:
      return kStatusFinished;
    case com::halcyon::protomsg::EQS_InProgress:
      return kStatusInProgress;
    default:
      return kStatusDone;
  }
}

bool TaskSvrData::ApplyQuest(const com::halcyon::protomsg::QuestPB& quest) {
  Id = quest.id();
  TaskCsv = DataManager::Get<TaskCsvData>(Id);
  Status = MapQuestStatus(quest.status());
  progress = quest.progress();
  Exp = quest.exp();
  CompleteTime = quest.finishtime();
  // The row is tested first, so a task without one keeps its mapped status and is never announced.
  if (TaskCsv && TaskCsv->taskType == kTaskTypeAchievement && Status == kStatusFinished && TaskCsv->items.empty()) {
    Status = kStatusDone;
    return true;
  }
  return false;
}
