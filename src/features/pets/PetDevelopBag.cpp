/*
 * Shows one scroll list filled with either item cells or pet cells. ShowItems and ShowPets each
 * wrap their records in an adapter and pass it with a title to Show, which switches the overlay
 * on, swaps the list's adapter and resets the scroll position. The adapters hold shared pointers,
 * so the records stay alive as long as the list can ask for cells. Bind comes first, since the
 * other methods work through the handles it fills.
 */
#include "features/pets/PetDevelopBag.h"

#include <utility>

#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "assets/SoundTypes.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetElement.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"

namespace {

constexpr float kCellSize = 118;

// The item cells: one experience item stack each, which opens the item
// popup's pet-feeding mode for the developed pet.
class BagItemAdpater final : public BaseAdpater {
 public:
  BagItemAdpater(std::vector<std::shared_ptr<ItemSvrData>> stacks, std::shared_ptr<PetSvrData> pet)
      : stacks_(std::move(stacks)), pet_(std::move(pet)) {
    // Counted from the member, because the parameter has already been moved from.
    Count = static_cast<int>(stacks_.size());
    size = {kCellSize, kCellSize};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<PropElement>(view, PropElement::kTemplatePath, "BagItemAdpater");
    if (!cell) return view;
    // Checked before the cast to size_t, where a negative index would turn into a huge one. The
    // pet is tested too, as it is dereferenced next; the stack pointers are not, so the list must
    // hold no null entries.
    if (index < 0 || index >= Count || !pet_) return view;
    cell->ShowPetExpItem(*stacks_[static_cast<size_t>(index)], *pet_);
    return view;
  }

 private:
  std::vector<std::shared_ptr<ItemSvrData>> stacks_;
  std::shared_ptr<PetSvrData> pet_;
};

// The pet cells, drawn for the development list (a tap chooses).
class BagPetAdpater final : public BaseAdpater {
 public:
  explicit BagPetAdpater(std::vector<std::shared_ptr<PetSvrData>> pets) : pets_(std::move(pets)) {
    Count = static_cast<int>(pets_.size());
    size = {kCellSize, kCellSize};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<PetElement>(view, PetElement::kTemplatePath, "BagPetAdpater");
    if (!cell || index < 0 || index >= Count) return view;
    // Hands over a plain pointer; pets_ keeps the ownership.
    cell->ShowDevelopBag(pets_[static_cast<size_t>(index)].get());
    return view;
  }

 private:
  std::vector<std::shared_ptr<PetSvrData>> pets_;
};

}  // namespace

// Paths are relative to the overlay's own root, which the empty path stands for. The close
// listener captures this bag, so the bag must live as long as owner does.
void PetDevelopBag::Bind(PanelBinder panel, engine::Object& owner) {
  parts_.holder = panel.BindObject("");
  parts_.title = panel.Bind<engine::ui::Text>("Panel/Title/txt_Title");
  parts_.scroll = panel.Bind<ScrollListView>("scroll_PetElement");
  parts_.content = panel.Bind<engine::RectTransform>("scroll_PetElement/Viewport/Content");
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("Panel/btn_Close"), owner, eSEType::ui_Button03,
                     [this] { Hide(); });
}

// Only switches the holder off; the list keeps its last adapter, and with it the records, until
// the next Show.
void PetDevelopBag::Hide() { ControlSteps::SetActive(parts_.holder.Get(), false); }

void PetDevelopBag::ShowItems(std::vector<std::shared_ptr<ItemSvrData>> stacks, std::shared_ptr<PetSvrData> pet) {
  Show("选择素材", std::make_shared<BagItemAdpater>(std::move(stacks), std::move(pet)));
}

void PetDevelopBag::ShowPets(std::vector<std::shared_ptr<PetSvrData>> pets) {
  Show("选择宠物", std::make_shared<BagPetAdpater>(std::move(pets)));
}

void PetDevelopBag::Show(const std::string& title, std::shared_ptr<BaseAdpater> cells) {
  ControlSteps::SetActive(parts_.holder.Get(), true);
  ControlSteps::SetText(parts_.title.Get(), title);
  if (ScrollListView* list = parts_.scroll.Get()) {
    // The earlier adapter is taken off first, then the new one moves in; cells is empty from there
    // on.
    list->SetAdapter(nullptr);
    list->SetAdapter(std::move(cells));
  }
  if (engine::RectTransform* content = parts_.content.Get()) {
    // Only the vertical offset is reset, so a new list does not open where the last one was
    // scrolled to.
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  }
}
