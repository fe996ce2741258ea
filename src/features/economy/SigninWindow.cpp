/*
 * Binds the sign-in controls once, then redraws the whole week from the data store on opening and
 * after each SignIn event. A redraw hides the cells, writes the multiplier and then fills one cell
 * per table row. The window keeps no sign-in state of its own, so a redraw depends only on the
 * stored records and the current day.
 */
#include "features/economy/SigninWindow.h"

#include <cstddef>

#include "app/EventNames.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

void SigninWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Sign/Panel/btn_Close");
  txtValue = Bind<engine::ui::Text>("Sign/Times/txtValue");
  for (std::size_t i = 0; i < listDayReward.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    // Days 1 to 4 lie under Line1 and 5 to 7 under Line2, so index 4 binds
    // "Sign/Line2/Day5/c_PropElement".
    const std::string line = day <= 4 ? "Sign/Line1/Day" : "Sign/Line2/Day";
    listDayReward[i] = Bind<PropElement>(line + std::to_string(day) + "/c_PropElement");
  }
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void SigninWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::SignIn, this, &SigninWindow::SignIn);
  ShowWinData();
}

bool SigninWindow::SignIn(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}

void SigninWindow::ShowWinData() {
  // Hiding comes before the early return below, so an empty table leaves no cells from an earlier
  // draw.
  for (const auto& cell : listDayReward) {
    if (PropElement* shown = cell.Get()) shown->GetGameObject().SetActive(false);
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t vipLevel = user ? user->viplv : 0;
  const float multiplier = SigninRules::Multiplier(DataManager::Get<VipCsvData>(RecordKey::Int(vipLevel)));
  ControlSteps::SetText(txtValue.Get(), SigninRules::MultiplierText(multiplier));
  const auto rows = DataManager::GetList<SignInCsvData>();
  if (!rows || rows->empty()) return;
  const int32_t signDay = user ? user->signDay : 0;
  const bool signedToday = user && TimeManager::Instance()->IsToday(user->signTime);
  // Rows meet cells by position, not by Id: rows past the seventh are ignored and cells without a
  // row stay hidden.
  for (std::size_t i = 0; i < rows->size() && i < listDayReward.size(); ++i) {
    PropElement* cell = listDayReward[i].Get();
    if (!cell) continue;
    const SignInCsvData& row = *(*rows)[i];
    cell->GetGameObject().SetActive(true);
    // With signDay 3, rows 1 to 3 count as signed and row 4 is selected, unless the player has
    // signed today.
    cell->ShowSignReward(row, multiplier, signDay >= row.Id);
    cell->SetSelect(SigninRules::IsSignable(row.Id, signDay, signedToday));
  }
}
