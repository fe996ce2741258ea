#include "features/bag/BagListAdpater.h"

#include <utility>

#include "app/Debuger.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ElementFactory.h"

BagWindow::BagListAdpater::BagListAdpater(std::vector<std::shared_ptr<QuillData>> records)
    : records_(std::move(records)) {
  Count = static_cast<int>(records_.size());
  size = {kCellSize, kCellSize};
}

BagWindow::BagListAdpater::ItemView& BagWindow::BagListAdpater::GetView(int index, ItemView& view) {
  auto* cell = dynamic_cast<PropElement*>(view.Tag.Get());
  if (!cell) {
    engine::Transform* container = view.Container ? view.Container->trans.Get() : nullptr;
    if (!container) {
      Debuger::LogError("BagListAdpater: cell " + std::to_string(index) + " has no container");
      return view;
    }
    cell = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, *container, "BagListAdpater");
    if (!cell) return view;
    view.View = &cell->GetGameObject();
    view.Tag = cell;
  }
  if (index < 0 || index >= static_cast<int>(records_.size())) return view;
  const QuillData* record = records_[static_cast<size_t>(index)].get();
  if (const auto* piece = dynamic_cast<const EquipSvrData*>(record)) {
    cell->ShowBagEquip(*piece);
  } else if (const auto* stack = dynamic_cast<const ItemSvrData*>(record)) {
    cell->ShowBagItem(*stack);
  }
  return view;
}
