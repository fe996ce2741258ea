/*
 * Fills one gift pack item from its table row. ShowGift lets the base class draw the icon, name
 * and price, then adds the rewards and applies the view that RechargeRules derives from the row
 * and the player's purchases.
 */
#include "features/economy/GiftElement.h"

#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargePackCsvData.h"
#include "engine/ui/Text.h"
#include "features/economy/OfferRewards.h"
#include "features/economy/RechargeRules.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// The pack rewards are drawn in their quality 1 look.
constexpr int32_t kRewardQuality = 1;

}  // namespace

void GiftElement::FindOwnControls() {
  Desc = Bind<engine::ui::Text>("offset/txt_Tips");
  if (engine::GameObject* mark = BindObject("offset/Bought")) Bought = mark;
  // Cells are numbered from 1 in the layout: index 0 binds c_PropElement1 and index 2 binds
  // c_PropElement3.
  for (std::size_t i = 0; i < listGift.size(); ++i) {
    listGift[i] = Bind<PropElement>("offset/ListGift/c_PropElement" + std::to_string(i + 1));
  }
}

void GiftElement::ShowGift(const ChargePackCsvData& row) {
  chargePackCsv = &row;
  // Goes first because it also makes sure the controls are bound; Desc, Bought and listGift are
  // used below.
  ShowOffer(row.Icon, row.Name, row.Price, false);
  OfferRewards::Show(listGift, row.gift, kRewardQuality);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a player record the view is worked out from an empty purchase map.
  const RechargeRules::PackView view = RechargeRules::ViewOf(row, user ? user->dicChargePack : std::map<int32_t, int32_t>{});
  ControlSteps::SetText(Desc.Get(), view.desc);
  // The handle points at the text, so its parent is switched to hide the whole price panel.
  if (engine::ui::Text* text = price.Get()) {
    if (engine::Transform* panel = text->GetTransform().Parent()) ControlSteps::SetActive(&panel->GetGameObject(), view.priceShown);
  }
  ControlSteps::SetActive(Bought.Get(), view.bought);
  WireBuy(view.tappable, row.productId, row.Id, row.CallId);
}
