#pragma once

#include <cstdint>
#include <optional>

#include "features/bag/PopupItemCard.h"
#include "features/bag/PopupQuantityChooser.h"

class BagPopupWindow;

// The item popup's quantity panel ("Center/PropSell"): the count of an item
// to use, of goods to buy and of an offer to exchange, with the cost that
// follows the count. Pet feeding draws its own count on the same card and
// chooser. The popup owns it and binds its controls; the panel reads them,
// the id and the chosen count from the popup. Main thread.
class PopupSellPanel {
 public:
  explicit PopupSellPanel(BagPopupWindow& owner) : owner_(owner) {}
  PopupSellPanel(const PopupSellPanel&) = delete;
  PopupSellPanel& operator=(const PopupSellPanel&) = delete;

  void Bind();
  // The titles, cost line and close button of the popup's mode; false for
  // the sale, whose frame is all it draws.
  bool ShowFrame();
  // The count of an item to use, from its Use button.
  void ShowItemUse();
  void ShowBuy();
  void ShowExchange();
  // The chooser stopped: count 1, the confirm button unbound.
  void Reset();

  [[nodiscard]] PopupItemCard& Card() { return card_; }
  [[nodiscard]] PopupQuantityChooser& Chooser() { return chooser_; }

 private:
  // The chooser for a maximum; the cost text follows the count when
  // pricePerUnit is given.
  void StartChooser(int64_t maximum, bool snap, std::optional<int64_t> pricePerUnit);

  BagPopupWindow& owner_;
  PopupItemCard card_;
  PopupQuantityChooser chooser_;
};
