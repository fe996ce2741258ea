#pragma once

#include <memory>
#include <vector>

#include "features/bag/BagWindow.h"
#include "ui/lists/BaseAdpater.h"

// The bag grid's adapter: one 118-unit square item icon per record, made
// from "UI/Element/c_PropElement" into the pooled view the first time and
// kept as its tag; an equipment piece is drawn as a bag equipment cell,
// anything else as a bag item stack. Holds the records it was made over.
// Owned by the bag window and shared with its list; main thread only.
class BagWindow::BagListAdpater final : public BaseAdpater {
 public:
  static constexpr float kCellSize = 118;

  explicit BagListAdpater(std::vector<std::shared_ptr<QuillData>> records);

  ItemView& GetView(int index, ItemView& view) override;

 private:
  std::vector<std::shared_ptr<QuillData>> records_;
};
