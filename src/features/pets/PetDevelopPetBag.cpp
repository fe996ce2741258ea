// The development window's overlay as a choice of pets: one cell per
// candidate, whose tap hands the pet to the window's mode.
#include <memory>
#include <utility>
#include <vector>

#include "data/records/PetSvrData.h"
#include "engine/RectTransform.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/ScrollListView.h"

// The overlay's pet cells, drawn for the development list (a tap chooses).
class PetDevelopWindow::BagPetAdpater final : public BaseAdpater {
 public:
  static constexpr float kCellSize = 118;

  explicit BagPetAdpater(std::vector<std::shared_ptr<PetSvrData>> pets) : pets_(std::move(pets)) {
    Count = static_cast<int>(pets_.size());
    size = {kCellSize, kCellSize};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<PetElement>(view, PetElement::kTemplatePath, "BagPetAdpater");
    if (!cell || index < 0 || index >= Count) return view;
    cell->ShowDevelopBag(pets_[static_cast<size_t>(index)].get());
    return view;
  }

 private:
  std::vector<std::shared_ptr<PetSvrData>> pets_;
};

void PetDevelopWindow::ShowPetList(std::vector<std::shared_ptr<PetSvrData>> pets) {
  ShowOverlay("选择宠物");
  if (ScrollListView* list = bagScroll.Get()) {
    list->SetAdapter(nullptr);
    list->SetAdapter(std::make_shared<BagPetAdpater>(std::move(pets)));
  }
  if (auto* content = Bind<engine::RectTransform>("Center/PetBag/scroll_PetElement/Viewport/Content")) {
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  }
}
