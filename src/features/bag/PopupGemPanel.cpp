#include "features/bag/PopupGemPanel.h"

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
#include "features/bag/PopupInfoPanel.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr engine::Vector2 kGemListSize{720, 400};

std::shared_ptr<ItemSvrData> StackOf(const std::vector<std::shared_ptr<ItemSvrData>>& stacks, int32_t id) {
  for (const auto& stack : stacks) {
    if (stack->Id == id) return stack;
  }
  return nullptr;
}

}  // namespace

void PopupGemPanel::Show() {
  BagPopupWindow& popup = owner_;
  if (engine::RectTransform* panel = popup.PropBag.Get() ? popup.PropBag->GetRectTransform() : nullptr) {
    panel->SetSizeDelta(kGemListSize);
  }
  ControlSteps::SetText(popup.btnUseLabel.Get(), "卸下");
  ControlSteps::SetText(popup.btnThroneLabel.Get(), "镶嵌");
  ElementFactory::HideAll(popup.listBagProp);

  // The stacks by record id, so the ordered ids lead back to them; the
  // passed stack stands for itself when the store has no stack of its id.
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  std::vector<GemChoiceRules::Gem> held;
  for (const ItemSvrData* stack : DataHelper::GetDiaList()) {
    stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    held.push_back({stack->Id, stack->CsvId});
  }
  const bool passed = popup.selectDia != nullptr;
  const GemChoiceRules::Gem passedGem = passed ? GemChoiceRules::Gem{popup.selectDia->Id, popup.selectDia->CsvId}
                                               : GemChoiceRules::Gem{};
  const auto order = GemChoiceRules::Order(std::move(held), passed ? &passedGem : nullptr);

  engine::RectTransform* grid = popup.gemContent.Get();
  if (!grid) return;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::shared_ptr<ItemSvrData> stack = StackOf(stacks, order[i].id);
    if (!stack && passed && order[i].id == popup.selectDia->Id) stack = popup.selectDia;
    PropElement* cell =
        ElementFactory::TakePooled(popup.listBagProp, i, PropElement::kTemplatePath, *grid, "BagPopupWindow");
    if (!cell || !stack) continue;
    cell->GetGameObject().SetActive(true);
    cell->ShowBagDia(*stack, popup.itemCsvId, popup.holePos);
    if (popup.selectDia && popup.selectDia->Id == stack->Id) cell->SetSelect(true);
    if (i == 0 && !passed) {
      popup.selectDia = stack;
      cell->SetSelect(true);
    }
  }
  ShowSelected();
}

void PopupGemPanel::Select(int32_t diaId) {
  BagPopupWindow& popup = owner_;
  for (const auto& handle : popup.listBagProp) {
    PropElement* cell = handle.Get();
    if (!cell) continue;
    cell->SetSelect(false);
    if (!cell->GetGameObject().ActiveSelf()) continue;
    if (cell->itemSvrData && cell->itemSvrData->Id == diaId) {
      cell->SetSelect(true);
      popup.selectDia = cell->itemSvrData;
    }
  }
  ShowSelected();
}

void PopupGemPanel::ShowSelected() {
  BagPopupWindow& popup = owner_;
  if (!popup.selectDia) {
    ControlSteps::SetActive(popup.PropInfo.Get(), false);
    return;
  }
  ControlSteps::SetActive(popup.PropInfo.Get(), true);
  const EquipSvrData* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(popup.itemCsvId));
  const int32_t gem = popup.selectDia->CsvId;
  if (const ItemCsvData* row = DataManager::Get<ItemCsvData>(RecordKey::Int(gem))) {
    info_.Card().ShowItem(*row);
    ControlSteps::SetText(popup.propDesc.Get(), PopupSteps::Description(row->Desc));
  } else {
    engine::Log::Error("BagPopupWindow: the gem " + std::to_string(gem) + " has no item row; its card stays empty");
    ControlSteps::SetText(popup.propDesc.Get(), "");
  }
  ControlSteps::SetActive(popup.propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnSource.Get()), false);

  int32_t holeGem = 0;
  if (piece) {
    if (const auto hole = piece->dicHole.find(popup.holePos); hole != piece->dicHole.end()) holeGem = hole->second;
  } else {
    engine::Log::Error("BagPopupWindow: no equipment piece " + std::to_string(popup.itemCsvId) + " for the gem choice");
  }
  const int32_t equipId = popup.itemCsvId;
  const int32_t hole = popup.holePos;
  const GemChoiceRules::Action action = GemChoiceRules::ActionFor(holeGem, gem);
  const bool remove = action == GemChoiceRules::Action::Remove;
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnUse.Get()), remove);
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnThrone.Get()), !remove);
  ControlSteps::SetText(popup.btnThroneLabel.Get(), action == GemChoiceRules::Action::Replace ? "更换" : "镶嵌");
  if (remove) {
    ControlSteps::Wire(popup.btnUse.Get(), popup, eSEType::ui_EquipDown,
                       [equipId, hole] { NetAPI::EquipGemDown(equipId, hole); });
    ControlSteps::Wire(popup.btnThrone.Get(), popup, std::nullopt, {});
  } else {
    ControlSteps::Wire(popup.btnThrone.Get(), popup, eSEType::ui_EquipDown,
                       [equipId, hole, gem] { NetAPI::EquipGemUp(equipId, hole, gem); });
    ControlSteps::Wire(popup.btnUse.Get(), popup, std::nullopt, {});
  }
}
