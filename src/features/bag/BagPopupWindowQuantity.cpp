// The item popup's quantity modes: buying, exchanging and synthesising.
#include <string>

#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "features/bag/BagPopupWindow.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kLimitedShopType = 2;
// The one exchange kind for which the number of pets held is passed to the limit.
constexpr int32_t kPetExchangeType = 3;
// Shown as the icon beside an exchange's price; the amount the player can spend comes from the
// player record's score.
constexpr int32_t kScoreItem = 100005;
constexpr int32_t kDailyShopConstant = 5;

template <typename Row>
const Row* RowOf(int32_t id) {
  return DataManager::Get<Row>(RecordKey::Int(id));
}

// Reads the second entry of both price and goods unchecked, so the caller must first make sure
// that each has two, as ShowBuy does. Without a player the balances, today's purchases and the VIP
// times keep the defaults of BuyLimits.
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
  // For the coin itself the balance in the player record replaces the bag count taken above, so
  // this line has to come after it and after the null check on the player.
  if (goods.Id == BagPopupRules::kCoinItem) limits.held = user->coin;
  return limits;
}

}  // namespace

// Shared by buying and exchanging. The starting count is stored before Start because Start
// receives it. The total is written from the callback: a price of 30 at a count of 4 shows "120".
// The product is formed in 64 bits, and without a price the cost text is left as it is.
void BagPopupWindow::StartSellChooser(int64_t maximum, bool snap, std::optional<int64_t> pricePerUnit) {
  sellCount = BagPopupRules::StartCount(maximum);
  sellChooser_.Start(*this, maximum, sellCount, snap, [this, pricePerUnit](int32_t count) {
    sellCount = count;
    if (pricePerUnit) ControlSteps::SetText(sellCostVal.Get(), std::to_string(*pricePerUnit * count));
  });
}

// In this mode itemCsvId is the id of a shop row; the item being sold is found through that row's
// goods. Everything from the previous use is reset first, since a bad row returns early.
void BagPopupWindow::ShowBuy() {
  sellCount = 1;
  sellChooser_.Clear(1);
  ControlSteps::Wire(btnSell.Get(), *this, std::nullopt, {});
  const auto* row = RowOf<ShopCsvData>(itemCsvId);
  // Both cells are indexed at 0 and 1 below and in LimitsOf, so a shorter cell has to stop here.
  if (!row || row->goods.size() < 2 || row->price.size() < 2) {
    engine::Log::Error("BagPopupWindow: the shop row " + std::to_string(itemCsvId) +
                       " is missing or lacks its goods and price; nothing can be bought");
    return;
  }
  if (PropElement* icon = sellCard_.Icon()) icon->ShowPopupShop(*row);
  const auto* goods = RowOf<ItemCsvData>(row->goods[0]);
  sellCard_.ShowName(row->Name, goods ? goods->quality : 1);
  sellCard_.ShowType("商品");
  ControlSteps::ShowItemIcon(sellCostIcon.Get(), row->price[0]);
  // Without an item row the maximum stays 0, but the name, price and chooser are still shown, with
  // quality 1 as the fallback for the name.
  int64_t maximum = 0;
  if (goods) {
    maximum = BagPopupRules::BuyMaximum(LimitsOf(*row, *goods, DialogData::Player()));
  } else {
    // Without its row the holding limit of the goods is unknown.
    engine::Log::Error("BagPopupWindow: the goods " + std::to_string(row->goods[0]) + " of shop row " +
                       std::to_string(row->Id) + " have no item row; nothing can be bought");
  }
  StartSellChooser(maximum, true, row->price[1]);
  // Id and type are copied into the handler, while sellCount is read at the press. A count of 0
  // sends no request, yet limited goods still close the popup.
  ControlSteps::Wire(btnSell.Get(), *this, eSEType::ui_Button01, [this, id = row->Id, type = row->Type] {
    if (sellCount > 0) NetAPI::BuyShop(id, sellCount);
    // Limited goods close at once; the others when the purchase is confirmed.
    if (type == kLimitedShopType) Close();
  });
}

// Here itemCsvId is the id of an exchange row. A pet offer differs from an item offer in its title
// and in the extra limit from the pets held; the rest of the path is shared.
void BagPopupWindow::ShowExchange() {
  sellCount = 1;
  sellChooser_.Clear(1);
  ControlSteps::Wire(btnSell.Get(), *this, std::nullopt, {});
  const auto* row = RowOf<ExchangeCsvData>(itemCsvId);
  if (!row) {
    engine::Log::Error("BagPopupWindow: no exchange row " + std::to_string(itemCsvId) + "; nothing can be exchanged");
    return;
  }
  // Offers of the fourth kind are exchanged as items are.
  ControlSteps::SetText(sellTitle.Get(), row->Type == kPetExchangeType ? "宠物兑换" : "物品兑换");
  if (PropElement* icon = sellCard_.Icon()) {
    // One group with at least two entries is drawn from those entries. Several groups, none, or a
    // group that is too short fall back to the row's own icon, which also keeps the indexing in
    // range.
    if (row->goods.size() == 1 && row->goods[0].size() >= 2) {
      icon->ShowGetDrop(row->goods[0][0], row->goods[0][1], row->quality, true, false, false, false);
    } else {
      icon->ShowIcon(row->Icon, row->quality, row->Type);
    }
  }
  sellCard_.ShowName(row->Name, row->quality);
  sellCard_.ShowType("商品");
  ControlSteps::ShowItemIcon(sellCostIcon.Get(), kScoreItem);
  // A price cell with fewer than two entries counts as a price of 0, both for the maximum and for
  // the cost shown.
  const int64_t price = row->Price.size() >= 2 ? row->Price[1] : 0;
  const UserInfoData* user = DialogData::Player();
  // Empty means that no pet count applies, which ExchangeMaximum can tell apart from a player
  // holding 0 pets. It also stays empty for a pet offer when the store has no pet list.
  std::optional<int64_t> pets;
  if (row->Type == kPetExchangeType) {
    if (const auto list = DataManager::GetList<PetSvrData>()) pets = static_cast<int64_t>(list->size());
  }
  StartSellChooser(BagPopupRules::ExchangeMaximum(user ? user->score : 0, price, pets), true, price);
  // Unlike synthesis, the press leaves the popup open after sending the request.
  ControlSteps::Wire(btnSell.Get(), *this, eSEType::ui_Button01, [this, id = row->Id] {
    if (sellCount > 0) NetAPI::ExchangeItem(id, sellCount);
  });
}

// Synthesis has its own card, chooser and button but keeps its count in sellCount like the other
// modes. The upper bound, synCount, is not worked out here and must be set before this runs.
void BagPopupWindow::ShowSynthetise() {
  sellCount = 1;
  synChooser_.Clear(1);
  ControlSteps::Wire(btnSynthetise.Get(), *this, std::nullopt, {});
  const auto* recipe = RowOf<SynthesisCsvData>(itemCsvId);
  // A missing recipe also yields no product, so the single check below covers both, and recipe can
  // be dereferenced freely after it.
  const auto* product = recipe ? RowOf<ItemCsvData>(recipe->resultId) : nullptr;
  if (!product) {
    engine::Log::Error("BagPopupWindow: the recipe " + std::to_string(itemCsvId) +
                       " or its product has no row; the synthesis panel is not drawn");
    return;
  }
  if (PropElement* icon = synCard_.Icon()) icon->ShowGetDrop(product->Id, 0, 0, false, false, false, false);
  synCard_.ShowName(product->Name, product->quality);
  synCard_.ShowType(std::string(GlobalData::ItemTypeStrOf(product->Type)));
  synChooser_.Start(*this, synCount, sellCount, true, [this](int32_t count) { sellCount = count; });
  // The popup closes on every press, even when a count of 0 kept the request from being sent.
  ControlSteps::Wire(btnSynthetise.Get(), *this, eSEType::ui_Button01, [this, id = recipe->Id] {
    if (sellCount > 0) NetAPI::SynthesisItem(id, sellCount);
    Close();
  });
}
