#pragma once

#include "features/bag/PopupItemCard.h"

class BagPopupWindow;
class PopupSellPanel;

// The item popup's information card ("Center/PropInfo"): an item's card with
// its Use and Source buttons, and what a tap on Use decides. The gem choice
// draws the selected gem on the same card. The popup owns it and binds the
// card's controls; the panel reads them, and the item id, from the popup. A
// count of items to use is chosen on the quantity panel.
// Main thread.
class PopupInfoPanel {
 public:
  PopupInfoPanel(BagPopupWindow& owner, PopupSellPanel& sell) : owner_(owner), sell_(sell) {}
  PopupInfoPanel(const PopupInfoPanel&) = delete;
  PopupInfoPanel& operator=(const PopupInfoPanel&) = delete;

  // Binds the card's head to the popup's icon, name and type controls.
  void Bind();
  // The item's card; Use shows only for a usable item of the Info mode.
  void ShowInfo();
  // The card without its Use button.
  void ShowDetail();

  [[nodiscard]] PopupItemCard& Card() { return card_; }

 private:
  void UseTapped();

  BagPopupWindow& owner_;
  PopupSellPanel& sell_;
  PopupItemCard card_;
};
