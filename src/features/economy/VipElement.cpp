/*
 * Fills one VIP level's page from its table row and the player's record. ShowVipData binds the
 * controls if needed, writes the texts and lets PageRules::VipGift decide the gift's state, which
 * sets the button and the mark. It then wires the claim for this level and passes the gift to
 * OfferRewards for the icons.
 */
#include "features/economy/VipElement.h"

#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/OfferRewards.h"
#include "features/economy/PageRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// The VIP gifts are drawn in the quality of their item rows.
constexpr int32_t kTableQuality = 0;

}  // namespace

void VipElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void VipElement::FindControls() {
  // The copy constructor leaves found_ false in a clone, so each copy looks up its own controls.
  if (found_) return;
  found_ = true;
  vipLv = Bind<engine::ui::Text>("offset/Panel/Title/Text");
  vipDesc = Bind<engine::ui::Text>("offset/txt_VipContent");
  if (engine::GameObject* mark = BindObject("offset/txt_Got")) hadGot = mark;
  btnGet = Bind<engine::ui::Button>("offset/btnGet");
  for (std::size_t i = 0; i < listReward.size(); ++i) {
    // Control names count from 1, so index 0 binds "offset/Prop/c_PropElement1".
    listReward[i] = Bind<PropElement>("offset/Prop/c_PropElement" + std::to_string(i + 1));
  }
}

void VipElement::ShowVipData(const VipCsvData& row) {
  FindControls();
  vipCsv = &row;
  ControlSteps::SetText(vipDesc.Get(), PageRules::LineBreaks(row.Desc));
  ControlSteps::SetText(vipLv.Get(), PageRules::VipTitle(row.Id));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record the gift is judged as for level 0 with nothing claimed.
  const PageRules::GiftState gift =
      PageRules::VipGift(row.Id, !row.vipGift.empty(), user ? user->viplv : 0, user ? user->listVipGiftId : std::vector<int32_t>{});
  // The button and the mark test different values of one state, so they are not shown together;
  // any other state hides both.
  if (btnGet) ControlSteps::SetActive(&btnGet->GetGameObject(), gift == PageRules::GiftState::Claimable);
  ControlSteps::SetActive(hadGot.Get(), gift == PageRules::GiftState::Claimed);
  // Captured by value, so a later tap does not depend on the row reference still being valid.
  const int32_t level = row.Id;
  ControlSteps::Wire(btnGet.Get(), *this, eSEType::ui_Button01, [level] { NetAPI::ChargeGift(level); });
  OfferRewards::Show(listReward, row.vipGift, kTableQuality);
}
