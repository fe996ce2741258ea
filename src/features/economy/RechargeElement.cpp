/*
 * Draws one recharge row. A single decision, made from the row and the ids already bought, drives
 * both the double badge and the tip text, so the two agree.
 */
#include "features/economy/RechargeElement.h"

#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "engine/ui/Text.h"
#include "features/economy/RechargeRules.h"
#include "ui/windows/ControlSteps.h"

void RechargeElement::FindOwnControls() { Tips = Bind<engine::ui::Text>("offset/txt_Tips"); }

void RechargeElement::ShowRecharge(const ChargeShopCsvData& row) {
  chargeCsvData = &row;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record nothing counts as bought, so a row with Double 1 keeps its badge.
  const bool badge = RechargeRules::ShowsDouble(row, user ? user->listChargeId : std::vector<int32_t>{});
  ShowOffer(row.Icon, row.Name, row.Price, badge);
  ControlSteps::SetText(Tips.Get(), badge ? row.Desc : "");
  WireBuy(true, row.productId, row.Id, row.CallId);
}
