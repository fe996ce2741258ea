/*
 * Runs the popup's quantity panel for using, buying and exchanging items, and lends its controls
 * to pet feeding. ShowFrame sets the texts and the close button by mode, and the mode's own Show
 * method then fills in the item, the maximum and the confirm action. Those methods call Reset
 * first, so one that stops early leaves nothing wired from before. The chosen count lives in the
 * shared state's sellCount: the chooser's callback writes it and the confirm listeners read it
 * when tapped.
 */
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
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/PopupSteps.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kLimitedShopType = 2;
constexpr int32_t kPetExchangeType = 3;
// Picks the icon beside the exchange cost; the balance itself is read from the player's score.
constexpr int32_t kScoreItem = 100005;
constexpr int32_t kDailyShopConstant = 5;

template <typename Row>
const Row* RowOf(int32_t id) {
  return DataManager::Get<Row>(RecordKey::Int(id));
}

// Gathers the figures BuyMaximum needs. It indexes the second entry of both price and goods, so
// the caller has to check their sizes first, as ShowBuy does.
BagPopupRules::BuyLimits LimitsOf(const ShopCsvData& row, const ItemCsvData& goods, const UserInfoData* user) {
  BagPopupRules::BuyLimits limits;
  limits.rowType = row.Type;
  limits.dailyBase = DialogData::ConstantIntOr(kDailyShopConstant, 0);
  // A price is a pair of item id and amount, and goods are laid out the same way.
  limits.priceItem = row.price[0];
  limits.pricePerUnit = row.price[1];
  limits.goodsPerUnit = row.goods[1];
  limits.upperLimit = goods.upperLimit;
  limits.held = DataAPI::GetCsvItemCount(goods.Id);
  // Without a player the purse, the VIP and the bought-today fields keep the defaults of
  // BuyLimits.
  if (!user) return limits;
  if (const auto* vip = RowOf<VipCsvData>(user->viplv)) limits.vipShopTimes = vip->ShopTimes;
  limits.boughtToday = user->buyNumType2;
  limits.gold = user->gold;
  limits.coin = user->coin;
  // For coins the player's balance counts as the amount held, so it replaces the item count taken
  // above.
  if (goods.Id == BagPopupRules::kCoinItem) limits.held = user->coin;
  return limits;
}

}  // namespace

void PopupSellPanel::Bind(PanelBinder panel) {
  parts_.PropSell = panel.BindObject("");
  parts_.btnCloseSell = panel.Bind<engine::ui::Button>("Panel/btn_Close");
  parts_.sellTitle = panel.Bind<engine::ui::Text>("Panel/Title/txt_Title");
  parts_.PropIconSell = PopupItemCard::MakeIcon(panel);
  parts_.propNameSell = panel.Bind<engine::ui::Text>("Public/Info/Name");
  parts_.propTypeSell = panel.Bind<engine::ui::Text>("Public/Info/Type/Value");
  parts_.sellDesc = panel.Bind<engine::ui::Text>("PropSell/Main/txtDesc");
  parts_.sellNum = panel.Bind<engine::ui::Text>("PropSell/Main/Num/txtNum");
  parts_.sellSb = panel.Bind<engine::ui::Scrollbar>("PropSell/Main/Choose/Scrollbar");
  parts_.btnCutsell = panel.Bind<engine::ui::Button>("PropSell/Main/Choose/btnCut1");
  parts_.btnAddsell = panel.Bind<engine::ui::Button>("PropSell/Main/Choose/btnAdd1");
  parts_.sellCost = panel.BindObject("PropSell/Sell");
  parts_.sellCostTitle = panel.Bind<engine::ui::Text>("PropSell/Sell/txtTitle");
  parts_.sellCostIcon = panel.Bind<engine::ui::Image>("PropSell/Sell/imgIcon");
  parts_.sellCostVal = panel.Bind<engine::ui::Text>("PropSell/Sell/txtVal");
  parts_.btnSell = panel.Bind<engine::ui::Button>("PropSell/btnSell");
  parts_.btnSellLabel = panel.Bind<engine::ui::Text>("PropSell/btnSell/Animator/Text");
  // The card and the chooser take pointers from the look-ups above, so both calls have to stay at
  // the end.
  card_.Bind({parts_.PropIconSell.Get(), parts_.propNameSell.Get(), parts_.propTypeSell.Get()});
  chooser_.Bind({parts_.sellSb.Get(), parts_.btnCutsell.Get(), parts_.btnAddsell.Get(), parts_.sellNum.Get()});
}

void PopupSellPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.PropSell.Get(), shown); }

// Returns true when the mode has controls of its own still to be bound, and false for a sale,
// whose controls are already cleared here.
bool PopupSellPanel::ShowFrame() {
  const eBagPopup mode = state_.bagPopup;
  const bool sell = mode == eBagPopup::Sell;
  const bool pet = mode == eBagPopup::PetUse;
  SetShown(true);
  // The last text is the fallback: a mode other than Sell, Buy and PetUse is labelled as an
  // exchange, here and on the confirm button.
  const char* title = sell ? "物品出售" : mode == eBagPopup::Buy ? "物品购买" : pet ? "宠物喂养" : "物品兑换";
  ControlSteps::SetText(parts_.sellTitle.Get(), title);
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.sellDesc.Get()), pet);
  ControlSteps::SetActive(parts_.sellCost.Get(), !pet);
  ControlSteps::SetText(parts_.sellCostTitle.Get(), sell ? "出售可得：" : "消耗：");
  if (engine::ui::Image* icon = parts_.sellCostIcon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("icon", sell ? "ui_icon_Prop01s" : "ui_icon_Prop02s"));
  }
  const char* confirm = sell ? "出售" : mode == eBagPopup::Buy ? "购买" : pet ? "确定" : "兑换";
  ControlSteps::SetText(parts_.btnSellLabel.Get(), confirm);
  // Closing a sale hides this panel and leaves the popup open; in the other modes the whole popup
  // closes.
  ControlSteps::Wire(parts_.btnCloseSell.Get(), owner_, eSEType::ui_Button03, [this, sell] {
    if (sell) {
      SetShown(false);
    } else {
      owner_.Close();
    }
  });
  if (sell) {
    // The sale has no opener: its frame binds no control.
    chooser_.Clear(1);
    ControlSteps::Wire(parts_.btnSell.Get(), owner_, std::nullopt, {});
    return false;
  }
  return true;
}

void PopupSellPanel::Reset() {
  // Set here because Clear drops the callback and so does not report its count.
  state_.sellCount = 1;
  chooser_.Clear(1);
  ControlSteps::Wire(parts_.btnSell.Get(), owner_, std::nullopt, {});
}

// Shared by buying and exchanging. The price is copied into the callback, so it still holds after
// this call returns.
void PopupSellPanel::StartChooser(int64_t maximum, bool snap, std::optional<int64_t> pricePerUnit) {
  state_.sellCount = BagPopupRules::StartCount(maximum);
  chooser_.Start(owner_, maximum, state_.sellCount, snap, [this, pricePerUnit](int32_t count) {
    state_.sellCount = count;
    // A price of 30 and a count of 4 show "120". Start reports the first count at once, so the
    // cost is filled in before any tap. The product is taken in 64 bits.
    if (pricePerUnit) ControlSteps::SetText(parts_.sellCostVal.Get(), std::to_string(*pricePerUnit * count));
  });
}

// Sets its own title, label and close action instead of calling ShowFrame, because the popup's
// mode is not one for item use when this opens from the card.
void PopupSellPanel::ShowItemUse() {
  SetShown(true);
  ControlSteps::SetText(parts_.sellTitle.Get(), "物品使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(parts_.sellDesc.Get()), false);
  ControlSteps::SetActive(parts_.sellCost.Get(), false);
  ControlSteps::SetText(parts_.btnSellLabel.Get(), "使用");
  // Hides this panel alone, so the player comes back to the card underneath.
  ControlSteps::Wire(parts_.btnCloseSell.Get(), owner_, eSEType::ui_Button03, [this] { SetShown(false); });
  // Comes before the look-ups, so a stack that has gone leaves the confirm button without an
  // action.
  Reset();
  const ItemSvrData* stack = DataAPI::GetCsvItemId(state_.itemCsvId);
  const ItemCsvData* row = RowOf<ItemCsvData>(state_.itemCsvId);
  if (!stack || !row) return;
  card_.ShowItem(*row);
  chooser_.Start(owner_, BagPopupRules::UseMaximum(stack->Count), 1, false,
                 [this](int32_t count) { state_.sellCount = count; });
  // The stack's record id is fixed now, while the count is read at the tap, after the chooser's
  // latest change.
  ControlSteps::Wire(parts_.btnSell.Get(), owner_, eSEType::ui_Button01,
                     [this, id = stack->Id] { NetAPI::UseItem(id, state_.sellCount); });
}

void PopupSellPanel::ShowBuy() {
  Reset();
  // In this mode the state's itemCsvId holds a shop row id; the item being sold is goods[0] of
  // that row.
  const auto* row = RowOf<ShopCsvData>(state_.itemCsvId);
  // Both lists need an id and an amount, since the code below and LimitsOf index entries 0 and 1.
  if (!row || row->goods.size() < 2 || row->price.size() < 2) {
    engine::Log::Error("BagPopupWindow: the shop row " + std::to_string(state_.itemCsvId) +
                       " is missing or lacks its goods and price; nothing can be bought");
    return;
  }
  if (PropElement* icon = card_.Icon()) icon->ShowPopupShop(*row);
  const auto* goods = RowOf<ItemCsvData>(row->goods[0]);
  // Quality 1 stands in when the goods have no item row, so the name is still drawn.
  card_.ShowName(row->Name, goods ? goods->quality : 1);
  card_.ShowType("商品");
  ControlSteps::ShowItemIcon(parts_.sellCostIcon.Get(), row->price[0]);
  // Stays 0 without the goods' row, which leaves the chooser no range to buy from.
  int64_t maximum = 0;
  if (goods) {
    maximum = BagPopupRules::BuyMaximum(LimitsOf(*row, *goods, DialogData::Player()));
  } else {
    // Without its row the holding limit of the goods is unknown.
    engine::Log::Error("BagPopupWindow: the goods " + std::to_string(row->goods[0]) + " of shop row " +
                       std::to_string(row->Id) + " have no item row; nothing can be bought");
  }
  StartChooser(maximum, true, row->price[1]);
  // The row's id and type are copied, so the listener does not depend on the state's id at the
  // time of the tap.
  ControlSteps::Wire(parts_.btnSell.Get(), owner_, eSEType::ui_Button01, [this, id = row->Id, type = row->Type] {
    // A count of 0 is possible when the maximum is 0, and no request is sent then.
    if (state_.sellCount > 0) NetAPI::BuyShop(id, state_.sellCount);
    // Limited goods close at once; the others when the purchase is confirmed.
    if (type == kLimitedShopType) owner_.Close();
  });
}

void PopupSellPanel::ShowExchange() {
  Reset();
  // Here itemCsvId is the id of an exchange row, not of an item.
  const auto* row = RowOf<ExchangeCsvData>(state_.itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: no exchange row " + std::to_string(state_.itemCsvId) +
                       "; nothing can be exchanged");
    return;
  }
  // Offers of the fourth kind are exchanged as items are.
  ControlSteps::SetText(parts_.sellTitle.Get(), row->Type == kPetExchangeType ? "宠物兑换" : "物品兑换");
  if (PropElement* icon = card_.Icon()) {
    // A single reward with an id and an amount is drawn as that reward; several rewards, or an
    // incomplete one, fall back to the row's own icon.
    if (row->goods.size() == 1 && row->goods[0].size() >= 2) {
      icon->ShowGetDrop(row->goods[0][0], row->goods[0][1], row->quality, {.showinfo = true});
    } else {
      icon->ShowIcon(row->Icon, row->quality, row->Type);
    }
  }
  card_.ShowName(row->Name, row->quality);
  card_.ShowType("商品");
  ControlSteps::ShowItemIcon(parts_.sellCostIcon.Get(), kScoreItem);
  // A row without a full price pair counts as price 0, which avoids indexing past its end.
  const int64_t price = row->Price.size() >= 2 ? row->Price[1] : 0;
  const UserInfoData* user = DialogData::Player();
  // Empty means that no pet count applies. It is filled for pet offers when the pet list exists,
  // so the rule can tell "no count" from a count of 0.
  std::optional<int64_t> pets;
  if (row->Type == kPetExchangeType) {
    if (const auto list = DataManager::GetList<PetSvrData>()) pets = static_cast<int64_t>(list->size());
  }
  // Without a player the score is taken as 0.
  StartChooser(BagPopupRules::ExchangeMaximum(user ? user->score : 0, price, pets), true, price);
  // The popup stays open after the request, so the count chosen last remains in place.
  ControlSteps::Wire(parts_.btnSell.Get(), owner_, eSEType::ui_Button01, [this, id = row->Id] {
    if (state_.sellCount > 0) NetAPI::ExchangeItem(id, state_.sellCount);
  });
}
