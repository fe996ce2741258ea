/*
 * Draws an item's card from its table row and decides what a tap on Use leads to. Bind fills the
 * handles that the other methods draw through, so it has to run first. The item id and the mode
 * come from the shared popup state, which is read at each drawing and again at the tap. A tap goes
 * through BagPopupRules::UseRule and ends in a tip, in nothing, in a request for one item, or in
 * the quantity panel, which then takes over the choice.
 */
#include "features/bag/PopupInfoPanel.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/PopupSellPanel.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

const ItemCsvData* ItemRow(int32_t id) { return DataManager::Get<ItemCsvData>(RecordKey::Int(id)); }

}  // namespace

void PopupInfoPanel::Bind(PanelBinder panel) {
  parts_.PropInfo = panel.BindObject("");
  // Creates the icon cell as well as binding it, so the cell exists before the card takes its
  // pointer below.
  parts_.PropIcon = PopupItemCard::MakeIcon(panel);
  parts_.propName = panel.Bind<engine::ui::Text>("Public/Info/Name");
  parts_.propType = panel.Bind<engine::ui::Text>("Public/Info/Type/Value");
  parts_.propDesc = panel.Bind<engine::ui::Text>("PropInfo/Main/txtDesc");
  parts_.propSellRow = panel.BindObject("PropInfo/Sell");
  // The sell-price row is always hidden; its entries are looked up all the
  // same, so the template check keeps them in the template.
  for (const char* entry : {"item1", "item2"}) {
    static_cast<void>(panel.Bind<engine::ui::Image>(std::string("PropInfo/Sell/") + entry + "/imgIcon"));
    static_cast<void>(panel.Bind<engine::ui::Text>(std::string("PropInfo/Sell/") + entry + "/txtVal"));
  }
  parts_.btnUse = panel.Bind<engine::ui::Button>("PropInfo/Btns/btnUse");
  parts_.btnUseLabel = panel.Bind<engine::ui::Text>("PropInfo/Btns/btnUse/Animator/Text");
  // The Source button sits on the template node called btnSell; the path has to follow the
  // template, not the field's name.
  parts_.btnSource = panel.Bind<engine::ui::Button>("PropInfo/Btns/btnSell");
  parts_.btnThrone = panel.Bind<engine::ui::Button>("PropInfo/Btns/btnThrone");
  parts_.btnThroneLabel = panel.Bind<engine::ui::Text>("PropInfo/Btns/btnThrone/Animator/Text");
  // Has to come after the look-ups above, because the card is handed the pointers they stored.
  card_.Bind({parts_.PropIcon.Get(), parts_.propName.Get(), parts_.propType.Get()});
}

void PopupInfoPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.PropInfo.Get(), shown); }

void PopupInfoPanel::ResetButtons(bool gemChoice) {
  // The gem choice draws on this same button, so the label is put back before another mode uses
  // it.
  ControlSteps::SetText(parts_.btnUseLabel.Get(), "使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnThrone.Get()), gemChoice);
}

void PopupInfoPanel::ShowInfo() {
  const ItemCsvData* row = ItemRow(state_.itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the item " + std::to_string(state_.itemCsvId) +
                       " has no row; no card is drawn");
    // The card keeps whatever was drawn before, so both buttons are hidden lest they act on an
    // item that is not shown.
    ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnUse.Get()), false);
    ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnSource.Get()), false);
    return;
  }
  card_.ShowItem(*row);
  ControlSteps::SetText(parts_.propDesc.Get(), PopupSteps::Description(row->Desc));
  ControlSteps::SetActive(parts_.propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnSource.Get()), !row->source.empty());
  // The row's id is copied into the listener, so a later change of the state's id does not alter
  // which item's sources open.
  ControlSteps::Wire(parts_.btnSource.Get(), owner_, eSEType::ui_Button01, [&owner = owner_, id = row->Id] {
    owner.Windows().OpenWindow(WindowID::MonsterSourceWindow, {id});
  });
  // Both conditions are needed: a row of Type 2 gets the button in the Info mode, but the same row
  // drawn in another mode does not.
  const bool usable = row->Type == 2 && state_.bagPopup == eBagPopup::Info;
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnUse.Get()), usable);
  // The player holds no stack of this item, so Use gets neither a sound nor a handler, though it
  // may still be visible.
  if (!DataAPI::GetCsvItemId(state_.itemCsvId)) {
    ControlSteps::Wire(parts_.btnUse.Get(), owner_, std::nullopt, {});
    return;
  }
  ControlSteps::Wire(parts_.btnUse.Get(), owner_, eSEType::ui_Button01, [this] { UseTapped(); });
}

void PopupInfoPanel::ShowDetail() {
  // ShowInfo sets the Use button's visibility itself, so hiding it has to come afterwards.
  ShowInfo();
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.btnUse.Get()), false);
}

void PopupInfoPanel::UseTapped() {
  // Everything is looked up afresh, since the stack may have changed or gone between the drawing
  // and the tap.
  const ItemCsvData* row = ItemRow(state_.itemCsvId);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(state_.itemCsvId);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!row || !stack || !user) return;
  // The bag check is passed as a function, so the rule can run it just for the items that need it.
  const auto decision = BagPopupRules::UseRule(*row, user->level, user->listBuff, stack->Count,
                                               [] { return DataHelper::EquipFull(); });
  switch (decision.step) {
    case BagPopupRules::UseStep::Refused:
      owner_.Windows().ShowTips(decision.tip);
      return;
    case BagPopupRules::UseStep::NoRoom:
      return;
    case BagPopupRules::UseStep::UseOne:
      // The request names the stack's record id, not the item's table id.
      NetAPI::UseItem(stack->Id, 1);
      if (decision.closeAfter) owner_.Close();
      return;
    case BagPopupRules::UseStep::ChooseCount:
      // No id is passed: the quantity panel reads the same item id from the shared state.
      sell_.ShowItemUse();
      return;
  }
}
