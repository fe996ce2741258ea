/*
 * Shows the exchange offers of one tab as pooled rows, together with the player's score. Opening
 * resets the shown tab and then selects one through the tab strip, whose callback set in OnCreate
 * leads to ChangeTab and from there to a full redraw. The redraw reads the offer rows from the
 * data store and lets ExchangeRules filter and sort them. A player-record update takes a shorter
 * path that rewrites the score text and leaves the rows alone.
 */
#include "features/bag/ExchangeWindow.h"

#include "app/EventNames.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/ExchangeElement.h"
#include "features/bag/ExchangeRules.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {


}  // namespace

void ExchangeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  listRect = Bind<engine::RectTransform>("Center/List");
  table = Bind<Table>("Center/List/Btns");
  Score = Bind<engine::ui::Text>("Center/List/Score/Value");
  ListGrid = Bind<engine::RectTransform>("Center/List/scroll_Exchange/Viewport/Content");
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  // Taller screens than the reference get a longer list.
  GrowWithScreen(listRect.Get());
}

void ExchangeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &ExchangeWindow::GameItemExchange);
  // Cleared before the selection below because ChangeTab ignores an index equal to winType: a
  // window closed on tab 1 and reopened on tab 1 would otherwise keep its old rows.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, kFirstTab);
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    ChangeTab(tab);
  }
}

void ExchangeWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void ExchangeWindow::ChangeTab(int32_t index) {
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

bool ExchangeWindow::GameItemExchange(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowScore();
  return false;
}

void ExchangeWindow::ShowScore() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ControlSteps::SetText(Score.Get(), std::to_string(user ? user->score : 0));
}

void ExchangeWindow::ShowWinData() {
  ShowScore();
  if (engine::RectTransform* grid = ListGrid.Get()) grid->SetAnchoredPosition({0, 0});
  std::vector<const ExchangeCsvData*> rows;
  if (const auto stored = DataManager::GetList<ExchangeCsvData>()) rows.assign(stored->begin(), stored->end());
  const ExchangeRules::TabOffers tab = ExchangeRules::OffersOf(rows, winType);
  // Index 3 exists only in a strip of at least four tabs, hence the size check before it is read.
  if (Table* tabs = table.Get(); tabs && tabs->listTabChild.size() > kFourthTab) {
    ControlSteps::SetActive(tabs->listTabChild[kFourthTab].Get(), tab.anyFourthKind);
  }
  // Rows are hidden first and turned on again one by one, so going from 8 offers to 3 leaves
  // pooled rows 3 to 7 hidden.
  ElementFactory::HideAll(listExchange);
  engine::RectTransform* grid = ListGrid.Get();
  if (!grid) return;
  for (std::size_t i = 0; i < tab.offers.size(); ++i) {
    ExchangeElement* row = ElementFactory::TakePooled(listExchange, i, ExchangeElement::kTemplatePath, *grid,
                                                      "ExchangeWindow");
    if (!row) return;
    row->GetGameObject().SetActive(true);
    row->ShowData(*tab.offers[i]);
  }
}
