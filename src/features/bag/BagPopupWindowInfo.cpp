// The item popup's frame drawing, the information card and item use.
#include <string>

#include "app/Localization.h"
#include "assets/ResourceManager.h"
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
#include "features/bag/BagPopupWindow.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {


const ItemCsvData* ItemRow(int32_t id) { return DataManager::Get<ItemCsvData>(RecordKey::Int(id)); }

// Modes whose id is an item table id, the only ones a change of the item's
// stack concerns.
bool NamesAnItem(eBagPopup mode) {
  return mode == eBagPopup::Info || mode == eBagPopup::Sell || mode == eBagPopup::Detail || mode == eBagPopup::PetUse;
}

}  // namespace

// Draws the current mode from the members alone, so it serves both an opening and the redraw from
// ItemCountChanged. ShowPanels goes first because the branches rely on its labels and visibility
// and then override parts of them.
void BagPopupWindow::ShowWinData() {
  ShowPanels();
  switch (bagPopup) {
    case eBagPopup::Info:
      ControlSteps::SetActive(PropInfo.Get(), true);
      ControlSteps::SetActive(PropSell.Get(), false);
      ShowInfo();
      break;
    case eBagPopup::Detail:
      ControlSteps::SetActive(PropInfo.Get(), true);
      ControlSteps::SetActive(PropSell.Get(), false);
      ShowDetail();
      break;
    case eBagPopup::Sell:
    case eBagPopup::Buy:
    case eBagPopup::PetUse:
    case eBagPopup::Exchange:
      ShowQuantityFrame();
      break;
    case eBagPopup::Synthetise:
      ControlSteps::SetText(synTitle.Get(), "物品合成");
      ControlSteps::SetText(btnSynthetiseLabel.Get(), "合成");
      ControlSteps::Wire(btnCloseSyn.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
      ShowSynthetise();
      break;
    case eBagPopup::Diamond:
      ControlSteps::SetActive(PropInfo.Get(), true);
      ShowEquipDia();
      break;
    case eBagPopup::SkinInfo:
      ShowSkinInfo();
      break;
    case eBagPopup::AutoAdventure:
      ControlSteps::SetText(synTitle.Get(), "自动冒险");
      ControlSteps::SetText(btnSynthetiseLabel.Get(), "确定");
      ControlSteps::Wire(btnCloseSyn.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
      ShowAutoAdventure();
      break;
    case eBagPopup::Map:
      break;
    default:
      engine::Log::Error("BagPopupWindow: no dialog of mode " + std::to_string(static_cast<int32_t>(bagPopup)));
      break;
  }
}

// The panels every mode starts from, before its own drawing.
void BagPopupWindow::ShowPanels() {
  const eBagPopup mode = bagPopup;
  if (mode == eBagPopup::Synthetise || mode == eBagPopup::Map || mode == eBagPopup::SkinInfo) {
    ControlSteps::SetActive(PropInfo.Get(), false);
    ControlSteps::SetActive(PropSell.Get(), false);
  }
  if (mode == eBagPopup::Diamond) ControlSteps::SetActive(PropSell.Get(), false);
  ControlSteps::SetActive(PropSyn.Get(), mode == eBagPopup::Synthetise || mode == eBagPopup::AutoAdventure);
  ControlSteps::WireMask(imgMask.Get(), [this] { Close(); });
  // The gem choice renames this button for removal, so the ordinary label has to be restored
  // before another mode shows it.
  ControlSteps::SetText(btnUseLabel.Get(), "使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnThrone.Get()), mode == eBagPopup::Diamond);
  ControlSteps::SetActive(PropBag.Get(), mode == eBagPopup::Diamond);
  ControlSteps::SetActive(SkinInfo.Get(), mode == eBagPopup::SkinInfo);
}

// One panel serves four modes, told apart by the two flags and the Buy test; whatever is left is
// treated as the exchange. For Buy that gives the title "物品购买", the cost caption "消耗：", the icon
// ui_icon_Prop02s and the button "购买".
void BagPopupWindow::ShowQuantityFrame() {
  const eBagPopup mode = bagPopup;
  const bool sell = mode == eBagPopup::Sell;
  const bool pet = mode == eBagPopup::PetUse;
  ControlSteps::SetActive(PropSell.Get(), true);
  const char* title = sell ? "物品出售" : mode == eBagPopup::Buy ? "物品购买" : pet ? "宠物喂养" : "物品兑换";
  ControlSteps::SetText(sellTitle.Get(), title);
  // Feeding a pet shows the description line in the place where the other modes show the cost row.
  ControlSteps::SetActive(PopupSteps::ObjectOf(sellDesc.Get()), pet);
  ControlSteps::SetActive(sellCost.Get(), !pet);
  ControlSteps::SetText(sellCostTitle.Get(), sell ? "出售可得：" : "消耗：");
  if (engine::ui::Image* icon = sellCostIcon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("icon", sell ? "ui_icon_Prop01s" : "ui_icon_Prop02s"));
  }
  const char* confirm = sell ? "出售" : mode == eBagPopup::Buy ? "购买" : pet ? "确定" : "兑换";
  ControlSteps::SetText(btnSellLabel.Get(), confirm);
  // The sale leaves the information card as it is, so its close button hides just this panel. The
  // other modes hide the card below, and hiding the panel alone would leave an empty popup, so
  // they close it whole.
  ControlSteps::Wire(btnCloseSell.Get(), *this, eSEType::ui_Button03, [this, sell] {
    if (sell) {
      ControlSteps::SetActive(PropSell.Get(), false);
    } else {
      Close();
    }
  });
  if (sell) {
    // The sale has no opener: its frame binds no control.
    sellChooser_.Clear(1);
    ControlSteps::Wire(btnSell.Get(), *this, std::nullopt, {});
    return;
  }
  // Placed after the sale's return, because the sale must not hide the card.
  ControlSteps::SetActive(PropInfo.Get(), false);
  if (mode == eBagPopup::Buy) {
    ShowBuy();
  } else if (pet) {
    ShowPetUse();
  } else {
    ShowExchange();
  }
}

void BagPopupWindow::ShowInfo() {
  const ItemCsvData* row = ItemRow(itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the item " + std::to_string(itemCsvId) + " has no row; no card is drawn");
    // Both buttons may still be visible and wired from an earlier card, so they are hidden before
    // giving up.
    ControlSteps::SetActive(PopupSteps::ObjectOf(btnUse.Get()), false);
    ControlSteps::SetActive(PopupSteps::ObjectOf(btnSource.Get()), false);
    return;
  }
  infoCard_.ShowItem(*row);
  ControlSteps::SetText(propDesc.Get(), PopupSteps::Description(row->Desc));
  ControlSteps::SetActive(propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnSource.Get()), !row->source.empty());
  ControlSteps::Wire(btnSource.Get(), *this, eSEType::ui_Button01,
                     [this, id = row->Id] { Windows().OpenWindow(WindowID::MonsterSourceWindow, {id}); });
  // Visibility does not depend on holding the item. A usable item with no stack shows the button,
  // but the branch below takes away its callback, so a tap does nothing.
  const bool usable = row->Type == 2 && bagPopup == eBagPopup::Info;
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnUse.Get()), usable);
  if (!DataAPI::GetCsvItemId(itemCsvId)) {
    ControlSteps::Wire(btnUse.Get(), *this, std::nullopt, {});
    return;
  }
  ControlSteps::Wire(btnUse.Get(), *this, eSEType::ui_Button01, [this] { UseTapped(); });
}

void BagPopupWindow::ShowDetail() {
  ShowInfo();
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnUse.Get()), false);
}

// Looks up the row, stack and user again at the tap, because they may have changed since the card
// was drawn. UseRule then decides between refusing with a tip, stopping, using one at once and
// asking for a count. The equipment check is passed as a function, so it runs just when the rule
// calls it.
void BagPopupWindow::UseTapped() {
  const ItemCsvData* row = ItemRow(itemCsvId);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemCsvId);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!row || !stack || !user) return;
  const auto decision = BagPopupRules::UseRule(*row, user->level, user->listBuff, stack->Count,
                                               [] { return DataHelper::EquipFull(); });
  switch (decision.step) {
    case BagPopupRules::UseStep::Refused:
      Windows().ShowTips(decision.tip);
      return;
    case BagPopupRules::UseStep::NoRoom:
      return;
    case BagPopupRules::UseStep::UseOne:
      // The request takes the id of the stack record, while itemCsvId is the item table id used to
      // find it.
      NetAPI::UseItem(stack->Id, 1);
      if (decision.closeAfter) Close();
      return;
    case BagPopupRules::UseStep::ChooseCount:
      ShowItemUse();
      return;
  }
}

// Opens the quantity panel over the card without changing the mode, which stays Info. That is why
// a use reply brings the popup back to the card: ItemCountChanged redraws, and the Info branch
// hides this panel.
void BagPopupWindow::ShowItemUse() {
  ControlSteps::SetActive(PropSell.Get(), true);
  ControlSteps::SetText(sellTitle.Get(), "物品使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(sellDesc.Get()), false);
  ControlSteps::SetActive(sellCost.Get(), false);
  ControlSteps::SetText(btnSellLabel.Get(), "使用");
  ControlSteps::Wire(btnCloseSell.Get(), *this, eSEType::ui_Button03,
                     [this] { ControlSteps::SetActive(PropSell.Get(), false); });
  sellCount = 1;
  // Chooser and confirm button are cleared before the lookup, so an early return leaves no
  // callback from an earlier use of the panel.
  sellChooser_.Clear(1);
  ControlSteps::Wire(btnSell.Get(), *this, std::nullopt, {});
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemCsvId);
  const ItemCsvData* row = ItemRow(itemCsvId);
  if (!stack || !row) return;
  sellCard_.ShowItem(*row);
  sellChooser_.Start(*this, BagPopupRules::UseMaximum(stack->Count), 1, false,
                     [this](int32_t count) { sellCount = count; });
  // The stack id is fixed now, but the count is read at the tap, so moving the chooser from 1 to 5
  // sends 5.
  ControlSteps::Wire(btnSell.Get(), *this, eSEType::ui_Button01,
                     [this, id = stack->Id] { NetAPI::UseItem(id, sellCount); });
}

// Called after a use or a sale. A stack that is gone and one with a count of 0 both close the
// popup; going from three to two redraws it with the new count.
void BagPopupWindow::ItemCountChanged() {
  if (!NamesAnItem(bagPopup)) return;
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemCsvId);
  if (stack && stack->Count != 0) {
    ShowWinData();
  } else {
    Close();
  }
}
