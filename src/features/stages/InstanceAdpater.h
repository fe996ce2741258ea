#pragma once

#include <vector>

#include "ui/lists/BaseAdpater.h"

class StageCsvData;

// The dungeon window's list adapter: one list item ("UI/Element/
// c_InstanceElement", 670 by 325) per dungeon row, drawn by
// InstanceElement::ShowInstance when it is bound. Made by the dungeon window
// for each drawing of the list and shared with the list. Main thread only.
class InstanceAdpater final : public BaseAdpater {
 public:
  static constexpr float kItemWidth = 670;
  static constexpr float kItemHeight = 325;

  explicit InstanceAdpater(std::vector<const StageCsvData*> rows);

  ItemView& GetView(int index, ItemView& view) override;
  [[nodiscard]] const std::vector<const StageCsvData*>& Rows() const { return rows_; }

 private:
  std::vector<const StageCsvData*> rows_;
};
