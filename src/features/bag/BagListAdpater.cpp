/*
 * Fills the bag grid's pooled cells from a fixed list of records, choosing the drawing by each
 * record's runtime type.
 */
#include "features/bag/BagListAdpater.h"

#include <utility>

#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "ui/icon/PropElement.h"

BagWindow::BagListAdpater::BagListAdpater(std::vector<std::shared_ptr<QuillData>> records)
    : records_(std::move(records)) {
  // Counts the member, because the parameter has already been moved from.
  Count = static_cast<int>(records_.size());
  size = {kCellSize, kCellSize};
}

BagWindow::BagListAdpater::ItemView& BagWindow::BagListAdpater::GetView(int index, ItemView& view) {
  auto* cell = CellOf<PropElement>(view, PropElement::kTemplatePath, "BagListAdpater");
  if (!cell) return view;
  if (index < 0 || index >= static_cast<int>(records_.size())) return view;
  const QuillData* record = records_[static_cast<size_t>(index)].get();
  // A null record fails both casts, as does one of another type, and the cell is then left
  // undrawn.
  if (const auto* piece = dynamic_cast<const EquipSvrData*>(record)) {
    cell->ShowBagEquip(*piece);
  } else if (const auto* stack = dynamic_cast<const ItemSvrData*>(record)) {
    cell->ShowBagItem(*stack);
  }
  return view;
}
