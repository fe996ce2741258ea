#pragma once

#include <cstdint>

class TaskCsvData;
class TaskSvrData;

// The developer mode's daily chores as pure decisions: which tasks the
// routine claims and how many pet catches it makes. Stateless.
namespace DailyRoutineRules {

inline constexpr int32_t kCatchesWithoutRecord = 10;

// Whether the routine claims the task: every finished achievement; a
// finished task unless it is a hand-in whose first reward is neither gold
// (100002) nor the exchange score (100005); a daily hand-in in progress
// whose pieces are all held and whose first reward is one of those two.
// held is the count of the hand-in's item (ignored for other tasks).
[[nodiscard]] bool Claims(const TaskSvrData& task, const TaskCsvData& row, int32_t held);
// The catches left by the pet-team record (never more than the pets a
// player may hold), or 10 without one.
[[nodiscard]] int32_t Catches(const int32_t* catchCount);

}  // namespace DailyRoutineRules
