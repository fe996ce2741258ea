#pragma once

#include <utility>
#include <vector>

#include "data/records/HandBookData.h"
#include "features/pets/HandbookElement.h"
#include "ui/lists/BaseAdpater.h"

// The handbook list's adapter: one row per group, 700 wide and as high as
// the group's lines of icons need, made from the row template the first time
// a container is bound. Holds the groups it was made over; owned by the
// handbook window and shared with its list; main thread.
class HandBookAdpater final : public BaseAdpater {
 public:
  static constexpr float kRowWidth = 700;

  explicit HandBookAdpater(std::vector<HandBookData> groups) : groups_(std::move(groups)) {
    Count = static_cast<int>(groups_.size());
    size = {kRowWidth, 0};
  }

  engine::Vector2 GetSize(int index) override {
    if (index < 0 || index >= Count) return size;
    return {kRowWidth, static_cast<float>(groups_[static_cast<size_t>(index)].SizeY())};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<HandbookElement>(view, HandbookElement::kTemplatePath, "HandbookWindow");
    if (!cell || index < 0 || index >= Count) return view;
    cell->ShowHandbook(groups_[static_cast<size_t>(index)]);
    return view;
  }

  [[nodiscard]] const std::vector<HandBookData>& Groups() const { return groups_; }

 private:
  std::vector<HandBookData> groups_;
};
