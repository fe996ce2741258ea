// The item popup's gem choice: the grid of the player's gem stacks for one
// hole of one equipment piece, the card of the selected gem and the one
// button that inlays, replaces or removes it.
#include <memory>
#include <string>
#include <vector>

#include "assets/SoundTypes.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/GemChoiceRules.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr engine::Vector2 kGemListSize{720, 400};

// A linear search by record id, not by item table id. Null tells the caller that the store holds
// no such stack, and the caller then falls back to the passed gem.
std::shared_ptr<ItemSvrData> StackOf(const std::vector<std::shared_ptr<ItemSvrData>>& stacks, int32_t id) {
  for (const auto& stack : stacks) {
    if (stack->Id == id) return stack;
  }
  return nullptr;
}

}  // namespace

// Collects the held gem stacks, lets GemChoiceRules order them together with the passed gem, fills
// one pooled cell per entry and finishes with the card of the selected gem. It must run after
// ShowPanels, which gives the use button its ordinary label; here that button becomes the removal
// button.
void BagPopupWindow::ShowEquipDia() {
  if (engine::RectTransform* panel = PropBag.Get() ? PropBag->GetRectTransform() : nullptr) {
    panel->SetSizeDelta(kGemListSize);
  }
  ControlSteps::SetText(btnUseLabel.Get(), "卸下");
  ControlSteps::SetText(btnThroneLabel.Get(), "镶嵌");
  // Cells are reused between drawings. If eight were filled before and five are needed now, the
  // last three have to stay hidden.
  ElementFactory::HideAll(listBagProp);

  // The stacks by record id, so the ordered ids lead back to them; the
  // passed stack stands for itself when the store has no stack of its id.
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  std::vector<GemChoiceRules::Gem> held;
  for (const ItemSvrData* stack : DataHelper::GetDiaList()) {
    // A copy, so the cells and the selection keep their own record rather than pointing into the
    // store.
    stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    held.push_back({stack->Id, stack->CsvId});
  }
  // Fixed before the loop, because the loop itself sets selectDia at the first cell when no gem
  // was passed.
  const bool passed = selectDia != nullptr;
  const GemChoiceRules::Gem passedGem = passed ? GemChoiceRules::Gem{selectDia->Id, selectDia->CsvId}
                                               : GemChoiceRules::Gem{};
  const auto order = GemChoiceRules::Order(std::move(held), passed ? &passedGem : nullptr);

  engine::RectTransform* grid = gemContent.Get();
  if (!grid) return;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::shared_ptr<ItemSvrData> stack = StackOf(stacks, order[i].id);
    if (!stack && passed && order[i].id == selectDia->Id) stack = selectDia;
    PropElement* cell = ElementFactory::TakePooled(listBagProp, i, PropElement::kTemplatePath, *grid, "BagPopupWindow");
    // A skipped entry does not stop the loop. If the first one is skipped and no gem was passed,
    // nothing is preselected and ShowSelectDia hides the card.
    if (!cell || !stack) continue;
    cell->GetGameObject().SetActive(true);
    cell->ShowBagDia(*stack, itemCsvId, holePos);
    if (selectDia && selectDia->Id == stack->Id) cell->SetSelect(true);
    if (i == 0 && !passed) {
      selectDia = stack;
      cell->SetSelect(true);
    }
  }
  ShowSelectDia();
}

// Clears the mark of each cell before comparing, so at most the matching cells end up marked.
// Hidden pooled cells are unmarked but not compared, since they may still hold a record from an
// earlier drawing. When no visible cell matches, the previous selection stays and its card is
// drawn again.
void BagPopupWindow::SelectDiamon(int32_t DiaId) {
  for (const auto& handle : listBagProp) {
    PropElement* cell = handle.Get();
    if (!cell) continue;
    cell->SetSelect(false);
    if (!cell->GetGameObject().ActiveSelf()) continue;
    if (cell->itemSvrData && cell->itemSvrData->Id == DiaId) {
      cell->SetSelect(true);
      selectDia = cell->itemSvrData;
    }
  }
  ShowSelectDia();
}

void BagPopupWindow::ShowSelectDia() {
  if (!selectDia) {
    ControlSteps::SetActive(PropInfo.Get(), false);
    return;
  }
  ControlSteps::SetActive(PropInfo.Get(), true);
  const EquipSvrData* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(itemCsvId));
  const int32_t gem = selectDia->CsvId;
  if (const ItemCsvData* row = DataManager::Get<ItemCsvData>(RecordKey::Int(gem))) {
    infoCard_.ShowItem(*row);
    ControlSteps::SetText(propDesc.Get(), PopupSteps::Description(row->Desc));
  } else {
    engine::Log::Error("BagPopupWindow: the gem " + std::to_string(gem) + " has no item row; its card stays empty");
    ControlSteps::SetText(propDesc.Get(), "");
  }
  // The information card is shared with ShowInfo, which may have left the source button visible
  // for another item.
  ControlSteps::SetActive(propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnSource.Get()), false);

  // Stays 0 when the piece is unknown or has no entry for this hole, and ActionFor gets that 0 as
  // the hole's gem.
  int32_t holeGem = 0;
  if (piece) {
    if (const auto hole = piece->dicHole.find(holePos); hole != piece->dicHole.end()) holeGem = hole->second;
  } else {
    engine::Log::Error("BagPopupWindow: no equipment piece " + std::to_string(itemCsvId) + " for the gem choice");
  }
  // Local copies for the button callbacks, so a tap sends the piece, hole and gem that were drawn,
  // even if the members change later.
  const int32_t equipId = itemCsvId;
  const int32_t hole = holePos;
  const GemChoiceRules::Action action = GemChoiceRules::ActionFor(holeGem, gem);
  const bool remove = action == GemChoiceRules::Action::Remove;
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnUse.Get()), remove);
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnThrone.Get()), !remove);
  ControlSteps::SetText(btnThroneLabel.Get(), action == GemChoiceRules::Action::Replace ? "更换" : "镶嵌");
  // One button is live at a time and the other is hidden and loses its callback. Inlaying and
  // replacing send the same request and differ just in the label. The request names the gem by its
  // item table id, not its stack id, and the popup closes when EquipGem hears of the change.
  if (remove) {
    ControlSteps::Wire(btnUse.Get(), *this, eSEType::ui_EquipDown,
                       [equipId, hole] { NetAPI::EquipGemDown(equipId, hole); });
    ControlSteps::Wire(btnThrone.Get(), *this, std::nullopt, {});
  } else {
    ControlSteps::Wire(btnThrone.Get(), *this, eSEType::ui_EquipDown,
                       [equipId, hole, gem] { NetAPI::EquipGemUp(equipId, hole, gem); });
    ControlSteps::Wire(btnUse.Get(), *this, std::nullopt, {});
  }
}
