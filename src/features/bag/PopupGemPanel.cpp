/*
 * Runs the gem choice for one equipment hole: a grid of gem stacks and the item card of the
 * selected one. Show copies the stacks from the store, has GemChoiceRules order them, fills pooled
 * cells and settles the selection; Select moves it to another cell. The selection lives in
 * state_.selectDia, from which ShowSelected redraws the card and wires the button that sends the
 * request. The panel reads itemCsvId as the record id of the equipment piece and holePos as its
 * hole, so both must be set before Show.
 */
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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/GemChoiceRules.h"
#include "features/bag/PopupInfoPanel.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr engine::Vector2 kGemListSize{720, 400};

std::shared_ptr<ItemSvrData> StackOf(const std::vector<std::shared_ptr<ItemSvrData>>& stacks, int32_t id) {
  for (const auto& stack : stacks) {
    if (stack->Id == id) return stack;
  }
  return nullptr;
}

}  // namespace

void PopupGemPanel::Bind(PanelBinder panel) {
  parts_.PropBag = panel.BindObject("");
  parts_.gemScroll = panel.Bind<engine::ui::ScrollRect>("scroll_PropElement");
  parts_.gemContent = panel.Bind<engine::RectTransform>("scroll_PropElement/Viewport/Content");
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("btnHelp"), owner_, eSEType::ui_Button01,
                     [this] { owner_.Windows().OpenWindow(WindowID::HelpWindow, {kGemHelpRow}); });
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("btn_Close"), owner_, eSEType::ui_Button03,
                     [this] { owner_.Close(); });
}

void PopupGemPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.PropBag.Get(), shown); }

void PopupGemPanel::Rewind() {
  // Stopped first, as leftover scroll speed would carry the content away from the top again.
  if (engine::ui::ScrollRect* scroll = parts_.gemScroll.Get()) scroll->StopMovement();
  if (engine::RectTransform* content = parts_.gemContent.Get()) content->SetAnchoredPosition({0, 0});
}

void PopupGemPanel::Show() {
  if (engine::RectTransform* panel = parts_.PropBag.Get() ? parts_.PropBag->GetRectTransform() : nullptr) {
    panel->SetSizeDelta(kGemListSize);
  }
  const PopupInfoPanel::Parts& card = info_.Controls();
  ControlSteps::SetText(card.btnUseLabel.Get(), "卸下");
  ControlSteps::SetText(card.btnThroneLabel.Get(), "镶嵌");
  ElementFactory::HideAll(parts_.listBagProp);

  // The stacks by record id, so the ordered ids lead back to them; the
  // passed stack stands for itself when the store has no stack of its id.
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  std::vector<GemChoiceRules::Gem> held;
  for (const ItemSvrData* stack : DataHelper::GetDiaList()) {
    // Copied because selectDia may keep a stack after this call, when the store's own object could
    // have changed or gone.
    stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    held.push_back({stack->Id, stack->CsvId});
  }
  // Read once before the loop: the loop may set selectDia itself, and the test for a caller's
  // choice must not change with it.
  const bool passed = state_.selectDia != nullptr;
  const GemChoiceRules::Gem passedGem = passed ? GemChoiceRules::Gem{state_.selectDia->Id, state_.selectDia->CsvId}
                                               : GemChoiceRules::Gem{};
  // With table ids 101, 103 and 102 held, the order is 103, 102, 101; a passed stack whose record
  // id is not held comes before them.
  const auto order = GemChoiceRules::Order(std::move(held), passed ? &passedGem : nullptr);

  engine::RectTransform* grid = parts_.gemContent.Get();
  if (!grid) return;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::shared_ptr<ItemSvrData> stack = StackOf(stacks, order[i].id);
    if (!stack && passed && order[i].id == state_.selectDia->Id) stack = state_.selectDia;
    PropElement* cell =
        ElementFactory::TakePooled(parts_.listBagProp, i, PropElement::kTemplatePath, *grid, "BagPopupWindow");
    if (!cell || !stack) continue;
    cell->GetGameObject().SetActive(true);
    cell->ShowBagDia(*stack, state_.itemCsvId, state_.holePos);
    if (state_.selectDia && state_.selectDia->Id == stack->Id) cell->SetSelect(true);
    // With nothing passed in, the first stack becomes the selection, so the card has a gem to
    // show.
    if (i == 0 && !passed) {
      state_.selectDia = stack;
      cell->SetSelect(true);
    }
  }
  ShowSelected();
}

void PopupGemPanel::Select(int32_t diaId) {
  for (const auto& handle : parts_.listBagProp) {
    PropElement* cell = handle.Get();
    if (!cell) continue;
    // Cleared before the visibility test, so a hidden cell does not come back from the pool still
    // marked.
    cell->SetSelect(false);
    // A hidden cell may still carry the stack of an earlier fill, so it must not be matched.
    if (!cell->GetGameObject().ActiveSelf()) continue;
    if (cell->itemSvrData && cell->itemSvrData->Id == diaId) {
      cell->SetSelect(true);
      state_.selectDia = cell->itemSvrData;
    }
  }
  ShowSelected();
}

void PopupGemPanel::ShowSelected() {
  if (!state_.selectDia) {
    info_.SetShown(false);
    return;
  }
  info_.SetShown(true);
  const PopupInfoPanel::Parts& card = info_.Controls();
  const EquipSvrData* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(state_.itemCsvId));
  const int32_t gem = state_.selectDia->CsvId;
  if (const ItemCsvData* row = DataManager::Get<ItemCsvData>(RecordKey::Int(gem))) {
    info_.Card().ShowItem(*row);
    ControlSteps::SetText(card.propDesc.Get(), PopupSteps::Description(row->Desc));
  } else {
    engine::Log::Error("BagPopupWindow: the gem " + std::to_string(gem) + " has no item row; its card stays empty");
    ControlSteps::SetText(card.propDesc.Get(), "");
  }
  ControlSteps::SetActive(card.propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(card.btnSource.Get()), false);

  // Stays 0 when the piece has no entry for this hole, which ActionFor reads as empty.
  int32_t holeGem = 0;
  if (piece) {
    if (const auto hole = piece->dicHole.find(state_.holePos); hole != piece->dicHole.end()) holeGem = hole->second;
  } else {
    engine::Log::Error("BagPopupWindow: no equipment piece " + std::to_string(state_.itemCsvId) +
                       " for the gem choice");
  }
  // Captured by value in the handlers, so a press acts on the piece and hole that were drawn even
  // if the state has moved on.
  const int32_t equipId = state_.itemCsvId;
  const int32_t hole = state_.holePos;
  // With gem 501 in the hole, selecting 501 gives Remove and selecting 502 gives Replace; a hole
  // value of 0 gives Inlay.
  const GemChoiceRules::Action action = GemChoiceRules::ActionFor(holeGem, gem);
  const bool remove = action == GemChoiceRules::Action::Remove;
  ControlSteps::SetActive(PopupSteps::ObjectOf(card.btnUse.Get()), remove);
  ControlSteps::SetActive(PopupSteps::ObjectOf(card.btnThrone.Get()), !remove);
  ControlSteps::SetText(card.btnThroneLabel.Get(), action == GemChoiceRules::Action::Replace ? "更换" : "镶嵌");
  if (remove) {
    ControlSteps::Wire(card.btnUse.Get(), owner_, eSEType::ui_EquipDown,
                       [equipId, hole] { NetAPI::EquipGemDown(equipId, hole); });
    // The hidden button is given an empty handler in place of the request wired for an earlier
    // selection.
    ControlSteps::Wire(card.btnThrone.Get(), owner_, std::nullopt, {});
  } else {
    ControlSteps::Wire(card.btnThrone.Get(), owner_, eSEType::ui_EquipDown,
                       [equipId, hole, gem] { NetAPI::EquipGemUp(equipId, hole, gem); });
    ControlSteps::Wire(card.btnUse.Get(), owner_, std::nullopt, {});
  }
}
