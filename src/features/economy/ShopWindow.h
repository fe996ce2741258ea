#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PropElement;
class ScrollListView;
class ShopCsvData;
class Table;

// The item shop (window 32): a tab per shop Type, the grid of the tab's
// goods, the selected goods' detail with its price, the daily counter of the
// limited goods and the Buy and recharge buttons. It never talks to the
// server: Buy checks the currency and the daily limit and hands the row to
// the item popup's Buy mode, whose purchase reply ("GameShopBuy") redraws
// the tab with the selection kept. The grid is a virtualised list: cells only
// for the goods on screen, the selection following the goods, not the cell.
// Made once by the window manager and kept; opened by the top bar's shop and
// coin buttons. Main thread only.
class ShopWindow : public Window, public IPropTargetChooser {
 public:
  static constexpr const char* kCellTemplate = "UI/Element/c_PropElement";
  // The grid's cell size.
  static constexpr engine::Vector2 kCellSize{118, 118};

  // The tab shown, equal to the Type of its rows; 0 right after opening, so
  // the first selection always draws.
  int32_t winType = 1;
  // The row to select at the next redraw; 0 for none.
  int32_t chooseId = 0;
  std::vector<const ShopCsvData*> listShopData;
  // The selected goods, and its cell while it is on screen.
  const ShopCsvData* lastRow = nullptr;
  engine::Handle<PropElement> last;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnCharge;
  engine::Handle<engine::ui::Button> btnBuy;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Text> leftTimeVal;
  engine::Handle<engine::RectTransform> shopGrid;
  // The goods cells' list; its content is shopGrid.
  engine::Handle<ScrollListView> shopList;
  engine::Handle<PropElement> propIcon;
  engine::Handle<engine::ui::Text> txtName;
  engine::Handle<engine::ui::Text> txtDesc;
  engine::Handle<engine::ui::Image> costIcon;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::RectTransform> listRect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ChooseTarget(PropElement* propElement) override;
  bool GameShopBuy(const std::string& code, const NotifierManager::Args& args);
  void SetTeamBtnState() {}

 private:
  void ChangeTab(int32_t index);
  void ShowCounter();
  void ClearDetail();
  // Fills the detail panel from the selected goods.
  void ShowDetail();
  void DrawCell(PropElement& cell, const ShopCsvData& row);
  void OnBuy();
};
