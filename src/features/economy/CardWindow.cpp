/*
 * Shows the card rows as pages and rebuilds them whenever a charge or card event arrives while it
 * listens. Opening fills the list first and only then starts the routine that moves to the
 * requested page.
 */
#include "features/economy/CardWindow.h"

#include <memory>

#include "app/EventNames.h"
#include "data/DataManager.h"
#include "data/tables/ChargeCardCsvData.h"
#include "engine/ui/Selectable.h"
#include "ui/windows/ControlSteps.h"

void CardWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  pages.list = Bind<QLScrollRect>("Center/Panel/scroll_VipElement");
  pages.btnLeft = Bind<engine::ui::Button>("Center/btnLeft");
  pages.btnRight = Bind<engine::ui::Button>("Center/btnRight");
  pages.Wire(*this);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void CardWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameChargeEvents::ChargeSuccess, this, &CardWindow::ChargeSuccess);
  // The three events share one handler, because each card reads its state anew when it is drawn.
  Observers().Add(GameChargeEvents::CardDayReward, this, &CardWindow::ChargeSuccess);
  Observers().Add(GameChargeEvents::CardUpdate, this, &CardWindow::ChargeSuccess);
  cardId = ControlSteps::FirstInt(args, 1);
  ShowWinData();
  StartRoutine(pages.ShowPageLater(cardId));
}

void CardWindow::ShowWinData() {
  auto rows = DataManager::GetList<ChargeCardCsvData>();
  // A missing table gives an adapter with no rows instead of dereferencing an empty result.
  pages.Show(std::make_shared<CardQLAdpater>(rows ? std::move(*rows) : std::vector<ChargeCardCsvData*>{}));
}

bool CardWindow::ChargeSuccess(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}
