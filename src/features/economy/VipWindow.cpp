/*
 * Shows the player's level and experience above a paged list of VIP levels. ShowVipInfo rebuilds
 * both from the data store, on opening and after a gift is claimed. Choosing a page is a separate
 * step, made on opening and closing from the player's level through PageRules::VipPage. The
 * adapter owns the vector of row pointers, and each page is filled by VipElement::ShowVipData.
 */
#include "features/economy/VipWindow.h"

#include <memory>

#include "app/EventNames.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/economy/PageRules.h"
#include "ui/windows/ControlSteps.h"

void VipWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  pages.list = Bind<QLScrollRect>("Center/Panel/scroll_VipElement");
  pages.btnLeft = Bind<engine::ui::Button>("Center/btnLeft");
  pages.btnRight = Bind<engine::ui::Button>("Center/btnRight");
  // Wire receives only the window, so the list and both buttons must already be set in pages.
  pages.Wire(*this);
  vipLv = Bind<engine::ui::Text>("Center/VipLevel/txt_VipLevel");
  vipExp = Bind<engine::ui::Slider>("Center/VipLevel/Slider");
  vipExpVal = Bind<engine::ui::Text>("Center/VipLevel/Slider/txt_Value");
  // The window has no close button: a tap anywhere around its panel closes it.
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void VipWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameChargeEvents::ChargeGift, this, &VipWindow::ChargeSuccess);
  // Gives the list its adapter before the routine below turns to a page, since there are no
  // current pages to choose from until then.
  ShowVipInfo();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  StartRoutine(pages.ShowPageLater(PageRules::VipPage(user ? user->viplv : 0)));
}

void VipWindow::OnClose() {
  Window::OnClose();
  ShowCurVip();
}

bool VipWindow::ChargeSuccess(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Redraws the level, bar and pages, but unlike OnOpen does not ask for the player's own page.
  ShowVipInfo();
  return false;
}

void VipWindow::ShowVipInfo() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t level = user ? user->viplv : 0;
  const int32_t exp = user ? user->vipexp : 0;
  auto found = DataManager::GetList<VipCsvData>();
  // Takes over the fetched vector when there is one; otherwise an empty one is used, and the
  // adapter has no pages.
  std::vector<VipCsvData*> rows = found ? std::move(*found) : std::vector<VipCsvData*>{};
  ControlSteps::SetText(vipLv.Get(), PageRules::VipTitle(level));
  // Has to read rows before they are moved into the adapter at the end, which would leave the
  // vector empty.
  const int64_t needed = PageRules::VipExpNeeded(rows, level);
  ControlSteps::SetText(vipExpVal.Get(), std::to_string(exp) + "/" + std::to_string(needed));
  if (engine::ui::Slider* bar = vipExp.Get()) {
    // 50 of 200 experience sets the bar to 0.25. A need of 0 gives an empty bar instead of a
    // division by zero, and dividing in double keeps large values exact until the final rounding.
    bar->SetValue(needed == 0 ? 0.0f : static_cast<float>(static_cast<double>(exp) / static_cast<double>(needed)));
  }
  pages.Show(std::make_shared<VipQLAdpater>(std::move(rows)));
}

void VipWindow::ShowCurVip() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A missing user record counts as level 0, as it does on opening.
  pages.ShowPage(PageRules::VipPage(user ? user->viplv : 0));
}
