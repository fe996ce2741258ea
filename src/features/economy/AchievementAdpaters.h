#pragma once

#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "features/economy/AchievementElement.h"
#include "features/economy/AchievementWindow.h"
#include "features/equipment/TitleElement.h"
#include "ui/lists/BaseAdpater.h"

// The achievement list's adapter: one 530 by 120 achievement row per row
// given, drawn with its task record from the store. Owned by the
// achievement window and shared with its list; main thread.
class AchievementWindow::AchieveListAdpater final : public BaseAdpater {
 public:
  explicit AchieveListAdpater(AchievementRules::Rows rows) : rows_(std::move(rows)) {
    Count = static_cast<int>(rows_.size());
    size = {kAchievementWidth, kAchievementHeight};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<AchievementElement>(view, AchievementElement::kTemplatePath, "AchievementWindow");
    if (!cell || index < 0 || index >= Count) return view;
    const TaskCsvData& row = *rows_[static_cast<size_t>(index)];
    cell->ShowData(row, DataManager::Get<TaskSvrData>(RecordKey::Int(row.Id)));
    return view;
  }

 private:
  AchievementRules::Rows rows_;
};

// The title list's adapter: one 530 by 180 title row per title given.
// Owned by the achievement window and shared with its list; main thread.
class AchievementWindow::TitleListAdpater final : public BaseAdpater {
 public:
  explicit TitleListAdpater(std::vector<const TitleCsvData*> titles) : titles_(std::move(titles)) {
    Count = static_cast<int>(titles_.size());
    size = {kTitleWidth, kTitleHeight};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<TitleElement>(view, TitleElement::kTemplatePath, "AchievementWindow");
    if (!cell || index < 0 || index >= Count) return view;
    cell->ShowTitleData(*titles_[static_cast<size_t>(index)]);
    return view;
  }

 private:
  std::vector<const TitleCsvData*> titles_;
};
