#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class TaskCsvData;
class TaskSvrData;
class TitleCsvData;

// The achievement window's pure rules: the groups and their tabs, the order
// of a group's rows, what a row, a group's summary and the share texts show,
// and the title groups. Task records come through a look-up, so the rules
// read no store. Stateless.
namespace AchievementRules {

inline constexpr int32_t kAchievementPage = 1;
inline constexpr int32_t kTitlePage = 2;
inline constexpr int32_t kOverviewTab = 1;
inline constexpr const char* kOverviewName = "总览";
inline constexpr int32_t kTitlesAll = 1;
inline constexpr int32_t kTitlesOwned = 2;
inline constexpr int32_t kTitlesMissing = 3;
inline constexpr const char* kFillInProgress = "ui_main_ProgressExp03";
inline constexpr const char* kFillReached = "ui_main_ProgressExp04";

// A task record by task id; nullptr when the store holds none.
using RecordOf = std::function<const TaskSvrData*(int32_t)>;
using Rows = std::vector<const TaskCsvData*>;

struct Groups {
  // Group number to its rows, in table order.
  std::map<int32_t, Rows> dicAchieveTask;
  // "总览", then each group's name in the order the groups are first met.
  std::vector<std::string> tabNames;
  // By ascending group number, group 0 (never lit) first: a group waits with
  // a reward while one of its rows has reward cells and a claimable record.
  std::vector<bool> redPoints;
};
// rows: the achievement rows of the task table, in table order.
[[nodiscard]] Groups GetAchieveTask(std::span<const TaskCsvData* const> rows, const RecordOf& recordOf);

// Rows with a record first; among them claimable, in progress, taken; then
// by row id. For a stable sort.
[[nodiscard]] bool CompareAchieve(const TaskCsvData& a, const TaskSvrData* recordA, const TaskCsvData& b,
                                  const TaskSvrData* recordB);
[[nodiscard]] Rows Ordered(Rows rows, const RecordOf& recordOf);

struct RowView {
  // "完成", the abbreviated progress and goal joined by "/", or empty when
  // no record is known.
  std::string progressText;
  float bar = 0;
  const char* fill = kFillInProgress;
  bool claim = false;
  bool finished = false;
  bool unfinished = false;
  // The day it was taken, on the finished part.
  std::string time;
};
// A row with no record shows no progress, no claim and the unfinished part.
[[nodiscard]] RowView ViewOf(const TaskCsvData& row, const TaskSvrData* record);

struct Share {
  int32_t count = 0;
  int32_t total = 0;
  [[nodiscard]] std::string Text() const { return std::to_string(count) + "/" + std::to_string(total); }
  [[nodiscard]] float Bar() const { return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0; }
};

struct SummaryView {
  Share share;
  // Every row claimable or taken: the finished part with the latest day
  // shown instead of the bar and the unfinished part.
  bool done = false;
  std::string time;
};
// A group's overview row: the rows with a record that are claimable or taken.
[[nodiscard]] SummaryView SummaryOf(const Rows& rows, const RecordOf& recordOf);
// A group list's header: the rows with a record that reached their goal or
// are claimable or taken.
[[nodiscard]] Share HeaderOf(const Rows& rows, const RecordOf& recordOf);

// Group 2 the owned titles, 3 the others, 1 both (owned first), each in
// table order.
[[nodiscard]] std::map<int32_t, std::vector<const TitleCsvData*>> TitleGroups(
    std::span<const TitleCsvData* const> titles, const std::function<bool(int32_t)>& owned);

}  // namespace AchievementRules
