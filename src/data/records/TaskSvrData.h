#pragma once

#include <cstdint>

#include "data/QuillData.h"

class TaskCsvData;

namespace com::halcyon::protomsg {
class QuestPB;
}

// One daily task, weekly task or achievement, keyed by its task-table id.
// Main thread only.
class TaskSvrData : public QuillData {
 public:
  static constexpr int32_t kStatusFinished = 1;
  static constexpr int32_t kStatusInProgress = 2;
  static constexpr int32_t kStatusDone = 3;
  static constexpr int32_t kTaskTypeAchievement = 3;

  int32_t Id = 0;
  const TaskCsvData* TaskCsv = nullptr;
  // kStatusFinished (reward to take), kStatusInProgress or kStatusDone.
  int32_t Status = 0;
  int32_t progress = 0;
  int32_t Exp = 0;
  int64_t CompleteTime = 0;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // The message's status (0 in progress, 1 finished, 2 reward taken) as Status;
  // any other value counts as done.
  [[nodiscard]] static int32_t MapQuestStatus(int32_t questStatus);

  // Fills the task from the message. An achievement that finishes without any
  // reward to take is done at once; the result says so, for the popup that
  // announces it.
  [[nodiscard]] bool ApplyQuest(const com::halcyon::protomsg::QuestPB& quest);
};
