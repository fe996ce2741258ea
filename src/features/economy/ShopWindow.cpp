/*
 * Shows one tab of goods, keeps one of them selected and starts its purchase. A tab change and the
 * purchase event both run ShowWinData, which rebuilds the row list, settles the selection, binds a
 * new grid adapter and fills the detail panel. lastRow is the selection itself, while last is only
 * the cell drawing it and may be empty when those goods are scrolled away. OnBuy works from
 * lastRow and ends in either a tip or the item popup.
 */
#include "features/economy/ShopWindow.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/eBagPopup.h"
#include "features/economy/ShopRules.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"

namespace {


// The goods and price columns are lists, so a missing entry reads as 0 instead of being read out
// of range.
int32_t At(const std::vector<int32_t>& values, std::size_t index) { return index < values.size() ? values[index] : 0; }

// The counter and the price are shown or hidden whole, with their labels.
void SetParentShown(engine::ui::Text* text, bool shown) {
  if (!text) return;
  if (engine::Transform* parent = text->GetTransform().Parent()) parent->GetGameObject().SetActive(shown);
}

// What is missing keeps its default: without a user record only the base number counts, and
// without a VIP row vipShopTimes stays empty, which the rules add as 0. Counter and purchase check
// both build their limit here, so they work from the same numbers.
ShopRules::DailyLimit PlayerLimit() {
  ShopRules::DailyLimit limit;
  limit.dailyBase = DialogData::ConstantIntOr(ShopRules::kDailyBaseConstant, 0);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return limit;
  if (const auto* vip = DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv))) limit.vipShopTimes = vip->ShopTimes;
  limit.boughtToday = user->buyNumType2;
  return limit;
}

}  // namespace

void ShopWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnCharge = Bind<engine::ui::Button>("Bottom/btn_Shop");
  listRect = Bind<engine::RectTransform>("Center/List");
  table = Bind<Table>("Center/List/Btns");
  leftTimeVal = Bind<engine::ui::Text>("Center/List/LeftTime/Value");
  shopGrid = Bind<engine::RectTransform>("Center/List/scroll_PropElement/Viewport/Content");
  shopList = Bind<ScrollListView>("Center/List/scroll_PropElement");
  propIcon = Bind<PropElement>("Center/Info/IconRoot/c_PropElement");
  txtName = Bind<engine::ui::Text>("Center/Info/txt_Name");
  txtDesc = Bind<engine::ui::Text>("Center/Info/txt_Tip");
  btnBuy = Bind<engine::ui::Button>("Center/Info/btn_Buy");
  costVal = Bind<engine::ui::Text>("Center/Info/btn_Buy/Animator/txtScore");
  costIcon = Bind<engine::ui::Image>("Center/Info/btn_Buy/Animator/txtScore/imgIcon");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnCharge.Get(), *this, eSEType::ui_Button01,
                     [] { FeatureNav::OpenFeature(WindowID::RechargeWindow); });
  ControlSteps::Wire(btnBuy.Get(), *this, eSEType::ui_Button01, [this] { OnBuy(); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  // Taller screens than the reference get a longer list.
  GrowWithScreen(listRect.Get());
}

void ShopWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameItemEvents::GameShopBuy, this, &ShopWindow::GameShopBuy);
  // The window is kept between openings, so the old selection is dropped; otherwise ShowWinData
  // would prefer it to the first goods when the same tab opens again.
  last = nullptr;
  lastRow = nullptr;
  winType = 0;
  chooseId = 0;
  const int32_t tab = ControlSteps::FirstInt(args, ShopRules::kFirstTab);
  // Has to be set before the tab is selected, because that redraw looks the row up. Arguments {2,
  // 305} open tab 2 with row 305 selected, provided that row is of Type 2.
  chooseId = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(chooseId);
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    ChangeTab(tab);
  }
}

void ShopWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void ShopWindow::ChangeTab(int32_t index) {
  // A call for the tab already shown is ignored, which is why GameShopBuy goes to ShowWinData
  // itself. chooseId is not touched here, so the goods asked for at opening survive the change to
  // their tab.
  if (index == winType) return;
  winType = index;
  last = nullptr;
  lastRow = nullptr;
  ShowWinData();
}

bool ShopWindow::GameShopBuy(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}

void ShopWindow::ShowCounter() {
  const std::optional<std::string> text = ShopRules::CounterText(winType, PlayerLimit());
  // No text means the first tab; the counter is then hidden whole and its old text stays unread.
  SetParentShown(leftTimeVal.Get(), text.has_value());
  if (text) ControlSteps::SetText(leftTimeVal.Get(), *text);
}

// ShowDetail returns at once without a selection, so the panel is emptied beforehand. On an empty
// tab this is what leaves no price and no Buy button.
void ShopWindow::ClearDetail() {
  if (PropElement* icon = propIcon.Get()) icon->ShowEmpty();
  ControlSteps::SetText(txtName.Get(), "");
  ControlSteps::SetText(txtDesc.Get(), "");
  SetParentShown(costVal.Get(), false);
  if (btnBuy) btnBuy->GetGameObject().SetActive(false);
}

void ShopWindow::ShowWinData() {
  ShowCounter();
  ClearDetail();
  listShopData.clear();
  if (const auto rows = DataManager::GetList<ShopCsvData>()) {
    for (const ShopCsvData* row : *rows) {
      // Pointers to the table's rows are kept, not copies, which lets the selection be found and
      // compared by address.
      if (row->Type == winType) listShopData.push_back(row);
    }
  }
  // The goods asked for, else the goods selected before (a purchase redraws
  // the same tab), else the first; none on an empty tab.
  const auto requested = std::find_if(listShopData.begin(), listShopData.end(),
                                      [this](const ShopCsvData* row) { return chooseId != 0 && row->Id == chooseId; });
  if (requested != listShopData.end()) {
    lastRow = *requested;
    // Used up once found, so later redraws follow the player's own choice. A row that is not on
    // this tab leaves the request standing for the next redraw.
    chooseId = 0;
  } else if (std::find(listShopData.begin(), listShopData.end(), lastRow) == listShopData.end()) {
    lastRow = listShopData.empty() ? nullptr : listShopData.front();
  }
  // The selection is settled before the bind, because DrawCell compares each row with lastRow. The
  // cell is forgotten here and set again when the chosen goods are drawn.
  last = nullptr;
  if (ScrollListView* list = shopList.Get()) {
    // The adapter gets a fixed count, while its callback reads listShopData at the time a cell is
    // drawn. The two must match, so a change of the list needs a new bind.
    list->BindAdapter(std::make_shared<RowAdapter<PropElement>>(
        static_cast<int>(listShopData.size()), kCellSize, kCellTemplate, "ShopWindow",
        [this](PropElement& cell, int index) { DrawCell(cell, *listShopData[static_cast<std::size_t>(index)]); }));
  }
  ShowDetail();
}

void ShopWindow::DrawCell(PropElement& cell, const ShopCsvData& row) {
  cell.ShowShop(row);
  const bool chosen = &row == lastRow;
  // Cells are reused while scrolling, so the mark is set both on and off. A cell that showed the
  // chosen goods and now shows others also gives up last, or ChooseTarget would take it for the
  // selected one.
  cell.SetSelect(chosen);
  if (chosen) {
    last = &cell;
  } else if (last.Get() == &cell) {
    last = nullptr;
  }
}

void ShopWindow::ChooseTarget(PropElement* propElement) {
  // A cell without a shop row cannot be selected; the present choice stays.
  if (!propElement || !propElement->shopCsvData) return;
  // The old mark goes off before the new one goes on. When the selected cell is tapped again both
  // are the same cell, and the reverse order would leave it unmarked.
  if (PropElement* previous = last.Get()) previous->SetSelect(false);
  propElement->SetSelect(true);
  last = propElement;
  lastRow = propElement->shopCsvData;
  ShowDetail();
}

void ShopWindow::ShowDetail() {
  if (!lastRow) return;
  const ShopCsvData& row = *lastRow;
  const int32_t goodsId = At(row.goods, 0);
  const auto* goods = DataManager::Get<ItemCsvData>(RecordKey::Int(goodsId));
  ControlSteps::SetText(txtName.Get(), row.Name);
  // Goods without an item row take the colour of quality 1.
  if (engine::ui::Text* name = txtName.Get()) name->SetColor(GlobalData::QualityColorOf(goods ? goods->quality : 1));
  SetParentShown(costVal.Get(), true);
  // The price list holds the paying item first and the amount second: {100001, 50} shows the
  // coin's icon and 50.
  ControlSteps::SetText(costVal.Get(), std::to_string(At(row.price, 1)));
  ControlSteps::ShowItemIcon(costIcon.Get(), At(row.price, 0));
  ControlSteps::SetText(txtDesc.Get(), ShopRules::DescText(row.Desc));
  if (PropElement* icon = propIcon.Get()) icon->ShowGetDrop(goodsId, 0, 1);
  if (btnBuy) btnBuy->GetGameObject().SetActive(true);
}

void ShopWindow::OnBuy() {
  if (!lastRow) return;
  const ShopCsvData& row = *lastRow;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ShopRules::Purchase purchase;
  purchase.rowType = row.Type;
  purchase.priceItem = At(row.price, 0);
  purchase.price = At(row.price, 1);
  // Balances are read at the tap, not at the last redraw. Without a user record both are 0, so a
  // price above 0 in gold or coin is refused.
  purchase.gold = user ? user->gold : 0;
  purchase.coin = user ? user->coin : 0;
  // Filled in for goods of any type; RefusalOf looks at it only for the limited ones.
  purchase.left = ShopRules::PurchasesLeft(PlayerLimit());
  if (const std::optional<int32_t> refusal = ShopRules::RefusalOf(purchase)) {
    Windows().ShowTips(*refusal);
    return;
  }
  // The popup gets the shop row's id, not the item id from the goods list.
  Windows().OpenWindow(WindowID::BagPopupWindow, {row.Id, static_cast<int32_t>(eBagPopup::Buy)});
}
