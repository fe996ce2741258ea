#pragma once

#include "features/bag/PopupItemCard.h"
#include "features/bag/PopupQuantityChooser.h"

class BagPopupWindow;

// The item popup's synthesis panel ("Center/PropSyn"): how many of a recipe's
// product to make, at most the count the popup was opened with. The
// automatic-adventure mode draws its count on the same card and chooser. The
// popup owns it and binds its controls; the panel reads them, the recipe id
// and the chosen count from the popup. Main thread.
class PopupSynthesisPanel {
 public:
  explicit PopupSynthesisPanel(BagPopupWindow& owner) : owner_(owner) {}
  PopupSynthesisPanel(const PopupSynthesisPanel&) = delete;
  PopupSynthesisPanel& operator=(const PopupSynthesisPanel&) = delete;

  void Bind();
  // The panel's title and confirm label, its close button closing the popup.
  void ShowFrame(const char* title, const char* confirm);
  void ShowSynthetise();

  [[nodiscard]] PopupItemCard& Card() { return card_; }
  [[nodiscard]] PopupQuantityChooser& Chooser() { return chooser_; }

 private:
  BagPopupWindow& owner_;
  PopupItemCard card_;
  PopupQuantityChooser chooser_;
};
