#include "features/bag/PopupSellPanel.h"

#include <string>

#include "assets/ResourceManager.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kLimitedShopType = 2;
constexpr int32_t kPetExchangeType = 3;
constexpr int32_t kScoreItem = 100005;
constexpr int32_t kDailyShopConstant = 5;

template <typename Row>
const Row* RowOf(int32_t id) {
  return DataManager::Get<Row>(RecordKey::Int(id));
}

BagPopupRules::BuyLimits LimitsOf(const ShopCsvData& row, const ItemCsvData& goods, const UserInfoData* user) {
  BagPopupRules::BuyLimits limits;
  limits.rowType = row.Type;
  limits.dailyBase = DialogData::ConstantIntOr(kDailyShopConstant, 0);
  limits.priceItem = row.price[0];
  limits.pricePerUnit = row.price[1];
  limits.goodsPerUnit = row.goods[1];
  limits.upperLimit = goods.upperLimit;
  limits.held = DataAPI::GetCsvItemCount(goods.Id);
  if (!user) return limits;
  if (const auto* vip = RowOf<VipCsvData>(user->viplv)) limits.vipShopTimes = vip->ShopTimes;
  limits.boughtToday = user->buyNumType2;
  limits.gold = user->gold;
  limits.coin = user->coin;
  if (goods.Id == BagPopupRules::kCoinItem) limits.held = user->coin;
  return limits;
}

}  // namespace

void PopupSellPanel::Bind() {
  BagPopupWindow& popup = owner_;
  card_.Bind({popup.PropIconSell.Get(), popup.propNameSell.Get(), popup.propTypeSell.Get()});
  chooser_.Bind({popup.sellSb.Get(), popup.btnCutsell.Get(), popup.btnAddsell.Get(), popup.sellNum.Get()});
}

bool PopupSellPanel::ShowFrame() {
  BagPopupWindow& popup = owner_;
  const eBagPopup mode = popup.bagPopup;
  const bool sell = mode == eBagPopup::Sell;
  const bool pet = mode == eBagPopup::PetUse;
  ControlSteps::SetActive(popup.PropSell.Get(), true);
  const char* title = sell ? "物品出售" : mode == eBagPopup::Buy ? "物品购买" : pet ? "宠物喂养" : "物品兑换";
  ControlSteps::SetText(popup.sellTitle.Get(), title);
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.sellDesc.Get()), pet);
  ControlSteps::SetActive(popup.sellCost.Get(), !pet);
  ControlSteps::SetText(popup.sellCostTitle.Get(), sell ? "出售可得：" : "消耗：");
  if (engine::ui::Image* icon = popup.sellCostIcon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("icon", sell ? "ui_icon_Prop01s" : "ui_icon_Prop02s"));
  }
  const char* confirm = sell ? "出售" : mode == eBagPopup::Buy ? "购买" : pet ? "确定" : "兑换";
  ControlSteps::SetText(popup.btnSellLabel.Get(), confirm);
  ControlSteps::Wire(popup.btnCloseSell.Get(), popup, eSEType::ui_Button03, [&popup, sell] {
    if (sell) {
      ControlSteps::SetActive(popup.PropSell.Get(), false);
    } else {
      popup.Close();
    }
  });
  if (sell) {
    // The sale has no opener: its frame binds no control.
    chooser_.Clear(1);
    ControlSteps::Wire(popup.btnSell.Get(), popup, std::nullopt, {});
    return false;
  }
  ControlSteps::SetActive(popup.PropInfo.Get(), false);
  return true;
}

void PopupSellPanel::Reset() {
  owner_.sellCount = 1;
  chooser_.Clear(1);
  ControlSteps::Wire(owner_.btnSell.Get(), owner_, std::nullopt, {});
}

void PopupSellPanel::StartChooser(int64_t maximum, bool snap, std::optional<int64_t> pricePerUnit) {
  BagPopupWindow& popup = owner_;
  popup.sellCount = BagPopupRules::StartCount(maximum);
  chooser_.Start(popup, maximum, popup.sellCount, snap, [&popup, pricePerUnit](int32_t count) {
    popup.sellCount = count;
    if (pricePerUnit) ControlSteps::SetText(popup.sellCostVal.Get(), std::to_string(*pricePerUnit * count));
  });
}

void PopupSellPanel::ShowItemUse() {
  BagPopupWindow& popup = owner_;
  ControlSteps::SetActive(popup.PropSell.Get(), true);
  ControlSteps::SetText(popup.sellTitle.Get(), "物品使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(popup.sellDesc.Get()), false);
  ControlSteps::SetActive(popup.sellCost.Get(), false);
  ControlSteps::SetText(popup.btnSellLabel.Get(), "使用");
  ControlSteps::Wire(popup.btnCloseSell.Get(), popup, eSEType::ui_Button03,
                     [&popup] { ControlSteps::SetActive(popup.PropSell.Get(), false); });
  Reset();
  const ItemSvrData* stack = DataAPI::GetCsvItemId(popup.itemCsvId);
  const ItemCsvData* row = RowOf<ItemCsvData>(popup.itemCsvId);
  if (!stack || !row) return;
  card_.ShowItem(*row);
  chooser_.Start(popup, BagPopupRules::UseMaximum(stack->Count), 1, false,
                 [&popup](int32_t count) { popup.sellCount = count; });
  ControlSteps::Wire(popup.btnSell.Get(), popup, eSEType::ui_Button01,
                     [&popup, id = stack->Id] { NetAPI::UseItem(id, popup.sellCount); });
}

void PopupSellPanel::ShowBuy() {
  BagPopupWindow& popup = owner_;
  Reset();
  const auto* row = RowOf<ShopCsvData>(popup.itemCsvId);
  if (!row || row->goods.size() < 2 || row->price.size() < 2) {
    engine::Log::Error("BagPopupWindow: the shop row " + std::to_string(popup.itemCsvId) +
                       " is missing or lacks its goods and price; nothing can be bought");
    return;
  }
  if (PropElement* icon = card_.Icon()) icon->ShowPopupShop(*row);
  const auto* goods = RowOf<ItemCsvData>(row->goods[0]);
  card_.ShowName(row->Name, goods ? goods->quality : 1);
  card_.ShowType("商品");
  ControlSteps::ShowItemIcon(popup.sellCostIcon.Get(), row->price[0]);
  int64_t maximum = 0;
  if (goods) {
    maximum = BagPopupRules::BuyMaximum(LimitsOf(*row, *goods, DialogData::Player()));
  } else {
    // Without its row the holding limit of the goods is unknown.
    engine::Log::Error("BagPopupWindow: the goods " + std::to_string(row->goods[0]) + " of shop row " +
                       std::to_string(row->Id) + " have no item row; nothing can be bought");
  }
  StartChooser(maximum, true, row->price[1]);
  ControlSteps::Wire(popup.btnSell.Get(), popup, eSEType::ui_Button01, [&popup, id = row->Id, type = row->Type] {
    if (popup.sellCount > 0) NetAPI::BuyShop(id, popup.sellCount);
    // Limited goods close at once; the others when the purchase is confirmed.
    if (type == kLimitedShopType) popup.Close();
  });
}

void PopupSellPanel::ShowExchange() {
  BagPopupWindow& popup = owner_;
  Reset();
  const auto* row = RowOf<ExchangeCsvData>(popup.itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: no exchange row " + std::to_string(popup.itemCsvId) +
                       "; nothing can be exchanged");
    return;
  }
  // Offers of the fourth kind are exchanged as items are.
  ControlSteps::SetText(popup.sellTitle.Get(), row->Type == kPetExchangeType ? "宠物兑换" : "物品兑换");
  if (PropElement* icon = card_.Icon()) {
    if (row->goods.size() == 1 && row->goods[0].size() >= 2) {
      icon->ShowGetDrop(row->goods[0][0], row->goods[0][1], row->quality, {.showinfo = true});
    } else {
      icon->ShowIcon(row->Icon, row->quality, row->Type);
    }
  }
  card_.ShowName(row->Name, row->quality);
  card_.ShowType("商品");
  ControlSteps::ShowItemIcon(popup.sellCostIcon.Get(), kScoreItem);
  const int64_t price = row->Price.size() >= 2 ? row->Price[1] : 0;
  const UserInfoData* user = DialogData::Player();
  std::optional<int64_t> pets;
  if (row->Type == kPetExchangeType) {
    if (const auto list = DataManager::GetList<PetSvrData>()) pets = static_cast<int64_t>(list->size());
  }
  StartChooser(BagPopupRules::ExchangeMaximum(user ? user->score : 0, price, pets), true, price);
  ControlSteps::Wire(popup.btnSell.Get(), popup, eSEType::ui_Button01, [&popup, id = row->Id] {
    if (popup.sellCount > 0) NetAPI::ExchangeItem(id, popup.sellCount);
  });
}
