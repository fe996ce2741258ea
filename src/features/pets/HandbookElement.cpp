/*
 * Fills one handbook row from a group: its texts, its height and an icon for each entry.
 * ShowHandbook makes sure the parts are bound, hides the icons left from the group shown before,
 * then shows the ones it needs through CellAt, which reuses listSuit before taking more from the
 * pool.
 */
#include "features/pets/HandbookElement.h"

#include <string>

#include "data/records/HandBookData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/pets/HandbookRules.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kGrid = "offset/grid_Suit";

}  // namespace

void HandbookElement::OnCreate() {
  Element::OnCreate();
  FindParts();
}

// Also before the row was first active: the adapter fills a row it just made.
void HandbookElement::FindParts() {
  if (found_) return;
  // Set before the look-ups, so they are made once even when a part is missing. A clone starts
  // with false and empty handles, because the copy constructor copies only the base, and so binds
  // its own children.
  found_ = true;
  suitName = Bind<engine::ui::Text>("offset/txt_Name");
  suitLv = Bind<engine::ui::Text>("offset/txt_Name/txt_Level");
  suitDesc = Bind<engine::ui::Text>("offset/txt_Desc");
  Progress = Bind<engine::ui::Text>("offset/txt_Progress");
  for (int cell = 1; cell <= kTemplateCells; ++cell) {
    // A missing cell leaves no gap in the list; the cells after it move up one index.
    if (PropElement* icon = Bind<PropElement>(std::string(kGrid) + "/c_PropElement" + std::to_string(cell))) {
      listSuit.emplace_back(icon);
    }
  }
}

PropElement* HandbookElement::CellAt(std::size_t index) {
  if (index < listSuit.size() && listSuit[index]) return listSuit[index].Get();
  engine::GameObject* grid = BindObject(kGrid);
  if (!grid) return nullptr;
  return ElementFactory::TakePooled(listSuit, index, PropElement::kTemplatePath, grid->GetTransform(),
                                    "HandbookElement");
}

void HandbookElement::ShowHandbook(const HandBookData& group) {
  FindParts();
  // The width stays. The height is the same SizeY that the adapter reports from GetSize, so row
  // and list agree.
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
    rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(group.SizeY())});
  }
  ControlSteps::SetText(suitName.Get(), group.Name);
  ControlSteps::SetText(suitLv.Get(), HandbookRules::LevelText(group.LvQuality));
  ControlSteps::SetText(suitDesc.Get(), HandbookRules::DescOf(group));
  ElementFactory::HideAll(listSuit);
  const std::vector<std::pair<int32_t, bool>> entries = HandbookRules::Ordered(group);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    PropElement* cell = CellAt(index);
    // The entries left over get no icon, yet the progress text still counts them, since it reads
    // the group.
    if (!cell) break;
    const auto [id, collected] = entries[index];
    cell->GetGameObject().SetActive(true);
    cell->ShowGetDrop(id, 0, HandbookRules::QualityOf(group, id),
                      {.showinfo = true, .hadGet = collected, .HandBook = true});
  }
  ControlSteps::SetText(Progress.Get(), HandbookRules::ProgressOf(group));
}
