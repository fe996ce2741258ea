#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "data/records/PetSvrData.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetWindow.h"
#include "ui/lists/BaseAdpater.h"

// The pet bag's adapter: one 108-unit pet cell per pet in display order,
// made from the pet cell's template the first time a container is bound;
// binding the remembered index chooses that pet. Holds the pets it was made
// over; owned by the pet window and shared with its list; main thread.
class PetWindow::BagListAdpater final : public BaseAdpater {
 public:
  static constexpr float kCellSize = 108;

  BagListAdpater(std::vector<std::shared_ptr<PetSvrData>> pets, PetWindow& window)
      : list(std::move(pets)), petWindow(&window) {
    Count = static_cast<int>(list.size());
    size = {kCellSize, kCellSize};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<PetElement>(view, PetElement::kTemplatePath, "PetWindow");
    if (!cell) return view;
    if (index < 0 || index >= Count) return view;
    const auto& pet = list[static_cast<size_t>(index)];
    cell->ShowPetData(pet.get(), index);
    if (index == std::min(petWindow->chooseIndex, Count - 1)) petWindow->ChooseTarget(cell, pet);
    return view;
  }

  std::vector<std::shared_ptr<PetSvrData>> list;
  PetWindow* petWindow;
};
