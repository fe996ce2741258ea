/*
 * Works out what the achievement window shows from table rows and a record look-up, without
 * touching the scene. GetAchieveTask splits the rows into groups; Ordered, HeaderOf and ViewOf
 * then serve a single group's list, while SummaryOf condenses a group to one overview row. The
 * groups hold pointers to the table rows given, so those rows must outlive them. Nothing is
 * remembered between calls, so changed records show only when a function is called again.
 */
#include "features/economy/AchievementRules.h"

#include <algorithm>

#include "app/StringUtil.h"
#include "data/DataHelperTime.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"

namespace AchievementRules {

Groups GetAchieveTask(std::span<const TaskCsvData* const> rows, const RecordOf& recordOf) {
  Groups groups;
  groups.tabNames.emplace_back(kOverviewName);
  // Slot 0 belongs to the overview tab and keeps the flags in step with the tabs, given that group
  // numbers start at 1. With groups 1 and 2 and a reward waiting only in 2, redPoints becomes
  // false, false, true.
  std::map<int32_t, bool> flags{{0, false}};
  for (const TaskCsvData* row : rows) {
    auto [group, created] = groups.dicAchieveTask.try_emplace(row->achieveType);
    group->second.push_back(row);
    if (created) groups.tabNames.push_back(row->achieveName);
    bool& flag = flags[row->achieveType];
    const TaskSvrData* record = recordOf(row->Id);
    if (!row->items.empty() && record && record->Status == TaskSvrData::kStatusFinished) flag = true;
  }
  for (const auto& [number, flag] : flags) groups.redPoints.push_back(flag);
  return groups;
}

bool CompareAchieve(const TaskCsvData& a, const TaskSvrData* recordA, const TaskCsvData& b,
                    const TaskSvrData* recordB) {
  // Equal statuses fall through to the id, so claimable rows 7 and 3 come out as 3, 7. The three
  // steps together give a strict weak order, which the sort requires.
  if (recordA && recordB && recordA->Status != recordB->Status) return recordA->Status < recordB->Status;
  if ((recordA != nullptr) != (recordB != nullptr)) return recordA != nullptr;
  return a.Id < b.Id;
}

Rows Ordered(Rows rows, const RecordOf& recordOf) {
  if (rows.size() < 2) return rows;
  std::stable_sort(rows.begin(), rows.end(), [&](const TaskCsvData* a, const TaskCsvData* b) {
    return CompareAchieve(*a, recordOf(a->Id), *b, recordOf(b->Id));
  });
  return rows;
}

RowView ViewOf(const TaskCsvData& row, const TaskSvrData* record) {
  RowView view;
  if (!record) {
    view.unfinished = true;
    return view;
  }
  const bool reached = record->progress >= row.totalProgress;
  const bool inProgress = record->Status == TaskSvrData::kStatusInProgress;
  // A record still in progress keeps its numbers even at the goal; the word needs both the goal
  // and another status.
  view.progressText = reached && !inProgress ? "完成"
                                             : StringUtil::ChangeNumSimStyle(record->progress) + "/" +
                                                   StringUtil::ChangeNumSimStyle(row.totalProgress);
  // Progress past the goal is capped: 30 of 40 gives 0.75, 50 of 40 gives 1. A goal of zero or
  // less skips the division and shows a full bar.
  view.bar = row.totalProgress > 0
                 ? std::min(1.0f, static_cast<float>(record->progress) / static_cast<float>(row.totalProgress))
                 : 1.0f;
  view.fill = !reached || inProgress ? kFillInProgress : kFillReached;
  view.claim = reached && record->Status == TaskSvrData::kStatusFinished;
  view.finished = record->Status == TaskSvrData::kStatusDone;
  view.unfinished = inProgress;
  if (view.finished) view.time = DataHelper::TransDateTimeToEmailTime(record->CompleteTime, false);
  return view;
}

SummaryView SummaryOf(const Rows& rows, const RecordOf& recordOf) {
  SummaryView view;
  view.share.total = static_cast<int32_t>(rows.size());
  int64_t latest = 0;
  for (const TaskCsvData* row : rows) {
    const TaskSvrData* record = recordOf(row->Id);
    // Goes by status alone: a row at its goal whose record is still in progress is left out here,
    // though HeaderOf counts it.
    if (!record || record->Status == TaskSvrData::kStatusInProgress) continue;
    ++view.share.count;
    latest = std::max(latest, record->CompleteTime);
  }
  // With 3 of 4 rows counted the group is not done. An empty group would compare 0 with 0 and be
  // done, but GetAchieveTask makes no group without a row.
  view.done = view.share.count >= view.share.total;
  if (view.done) view.time = DataHelper::TransDateTimeToEmailTime(latest, false);
  return view;
}

Share HeaderOf(const Rows& rows, const RecordOf& recordOf) {
  Share share;
  share.total = static_cast<int32_t>(rows.size());
  for (const TaskCsvData* row : rows) {
    const TaskSvrData* record = recordOf(row->Id);
    if (!record) continue;
    if (record->progress >= row->totalProgress || record->Status == TaskSvrData::kStatusFinished ||
        record->Status == TaskSvrData::kStatusDone) {
      ++share.count;
    }
  }
  return share;
}

std::map<int32_t, std::vector<const TitleCsvData*>> TitleGroups(std::span<const TitleCsvData* const> titles,
                                                                const std::function<bool(int32_t)>& owned) {
  // The three keys are seeded so that a tab without titles still finds an empty list.
  std::map<int32_t, std::vector<const TitleCsvData*>> groups{{kTitlesAll, {}}, {kTitlesOwned, {}}, {kTitlesMissing, {}}};
  for (const TitleCsvData* title : titles) groups[owned(title->Id) ? kTitlesOwned : kTitlesMissing].push_back(title);
  // Built last, from the two finished parts: of titles 1, 2, 3 with only 2 owned, the list reads
  // 2, 1, 3.
  groups[kTitlesAll] = groups[kTitlesOwned];
  groups[kTitlesAll].insert(groups[kTitlesAll].end(), groups[kTitlesMissing].begin(), groups[kTitlesMissing].end());
  return groups;
}

}  // namespace AchievementRules
