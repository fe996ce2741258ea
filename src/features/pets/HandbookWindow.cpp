/*
 * Shows the collection book tab by tab, building the list's groups anew from the table and the
 * collection record. OnOpen picks the first tab, through the tab control when there is one, and
 * changeTab draws through ShowWinData unless that tab is already shown. Closing leads back to the
 * main title window.
 */
#include "features/pets/HandbookWindow.h"

#include <vector>

#include "data/DataManager.h"
#include "data/records/HandBookSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/HandBookCsvData.h"
#include "engine/ui/Selectable.h"
#include "features/pets/HandBookAdpater.h"
#include "features/pets/HandbookRules.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

namespace {

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

}  // namespace

void HandbookWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  table = Bind<Table>("Center/List/grid_Label");
  List = Bind<engine::RectTransform>("Center/List");
  Grid = Bind<engine::RectTransform>("Center/List/scroll_HandbookElement/Viewport/Content");
  scrollListView = Bind<ScrollListView>("Center/List/scroll_HandbookElement");
  btnClose = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  // OnOpen relies on this callback when it selects a tab through the control, so it has to be set
  // before the first opening.
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { changeTab(index); };
  GrowWithScreen(List.Get());
}

void HandbookWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Without this reset, reopening on the tab last shown would stop at the guard in changeTab and
  // leave the old collected marks on screen.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, kFirstTab);
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    changeTab(tab);
  }
}

void HandbookWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void HandbookWindow::changeTab(int32_t index) {
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

void HandbookWindow::ShowWinData() {
  // Scrolls back to the top, so a new tab does not start at the offset of the last one.
  if (engine::RectTransform* content = Grid.Get()) content->SetAnchoredPosition({0, 0});
  std::vector<const HandBookCsvData*> rows;
  // Without a stored table rows stays empty, and the list gets an adapter with no groups.
  if (const auto stored = DataManager::GetList<HandBookCsvData>()) rows.assign(stored->begin(), stored->end());
  const auto equipOf = [](int32_t id) { return DataManager::Get<EquipCsvData>(RecordKey::Int(id)); };
  // The collected marks are fixed when the groups are built, so a later change of the record shows
  // only after the next drawing.
  adapter_ = std::make_shared<HandBookAdpater>(
      HandbookRules::GroupsOf(winType, rows, DataManager::Get<HandBookSvrData>(), equipOf));
  ScrollListView* list = scrollListView.Get();
  if (!list) return;
  list->BindAdapter(adapter_);
}
