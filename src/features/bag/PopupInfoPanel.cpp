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
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/PopupSellPanel.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

const ItemCsvData* ItemRow(int32_t id) { return DataManager::Get<ItemCsvData>(RecordKey::Int(id)); }

}  // namespace

void PopupInfoPanel::Bind() {
  card_.Bind({owner_.PropIcon.Get(), owner_.propName.Get(), owner_.propType.Get()});
}

void PopupInfoPanel::ShowInfo() {
  BagPopupWindow& popup = owner_;
  const ItemCsvData* row = ItemRow(popup.itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the item " + std::to_string(popup.itemCsvId) + " has no row; no card is drawn");
    ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnUse.Get()), false);
    ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnSource.Get()), false);
    return;
  }
  card_.ShowItem(*row);
  ControlSteps::SetText(popup.propDesc.Get(), PopupSteps::Description(row->Desc));
  ControlSteps::SetActive(popup.propSellRow.Get(), false);
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnSource.Get()), !row->source.empty());
  ControlSteps::Wire(popup.btnSource.Get(), popup, eSEType::ui_Button01,
                     [&popup, id = row->Id] { popup.Windows().OpenWindow(WindowID::MonsterSourceWindow, {id}); });
  const bool usable = row->Type == 2 && popup.bagPopup == eBagPopup::Info;
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.btnUse.Get()), usable);
  if (!DataAPI::GetCsvItemId(popup.itemCsvId)) {
    ControlSteps::Wire(popup.btnUse.Get(), popup, std::nullopt, {});
    return;
  }
  ControlSteps::Wire(popup.btnUse.Get(), popup, eSEType::ui_Button01, [this] { UseTapped(); });
}

void PopupInfoPanel::ShowDetail() {
  ShowInfo();
  ControlSteps::SetActive(PopupSteps::ObjectOf(owner_.btnUse.Get()), false);
}

void PopupInfoPanel::UseTapped() {
  BagPopupWindow& popup = owner_;
  const ItemCsvData* row = ItemRow(popup.itemCsvId);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(popup.itemCsvId);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!row || !stack || !user) return;
  const auto decision = BagPopupRules::UseRule(*row, user->level, user->listBuff, stack->Count,
                                               [] { return DataHelper::EquipFull(); });
  switch (decision.step) {
    case BagPopupRules::UseStep::Refused:
      popup.Windows().ShowTips(decision.tip);
      return;
    case BagPopupRules::UseStep::NoRoom:
      return;
    case BagPopupRules::UseStep::UseOne:
      NetAPI::UseItem(stack->Id, 1);
      if (decision.closeAfter) popup.Close();
      return;
    case BagPopupRules::UseStep::ChooseCount:
      sell_.ShowItemUse();
      return;
  }
}
