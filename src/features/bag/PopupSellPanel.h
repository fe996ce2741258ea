#pragma once

#include <cstdint>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/PopupItemCard.h"
#include "features/bag/PopupQuantityChooser.h"

namespace engine::ui {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine::ui
class PanelBinder;
class PropElement;
class Window;
struct BagPopupState;

// The item popup's quantity panel ("Center/PropSell"): the count of an item
// to use, of goods to buy and of an offer to exchange, with the cost that
// follows the count. Pet feeding draws its own count on the same card and
// chooser. The popup owns it; it binds and owns the panel's controls (Parts).
// Touches: its Parts; the state's mode and id, and the chosen count it
// writes; the popup's close. Main thread.
class PopupSellPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> PropSell;
    engine::Handle<engine::ui::Text> sellTitle;
    engine::Handle<engine::ui::Button> btnCloseSell;
    engine::Handle<PropElement> PropIconSell;
    engine::Handle<engine::ui::Text> propNameSell;
    engine::Handle<engine::ui::Text> propTypeSell;
    engine::Handle<engine::ui::Text> sellDesc;
    engine::Handle<engine::ui::Text> sellNum;
    engine::Handle<engine::ui::Scrollbar> sellSb;
    engine::Handle<engine::ui::Button> btnCutsell;
    engine::Handle<engine::ui::Button> btnAddsell;
    engine::Handle<engine::GameObject> sellCost;
    engine::Handle<engine::ui::Text> sellCostTitle;
    engine::Handle<engine::ui::Image> sellCostIcon;
    engine::Handle<engine::ui::Text> sellCostVal;
    engine::Handle<engine::ui::Button> btnSell;
    engine::Handle<engine::ui::Text> btnSellLabel;
  };

  PopupSellPanel(Window& owner, BagPopupState& state) : owner_(owner), state_(state) {}
  PopupSellPanel(const PopupSellPanel&) = delete;
  PopupSellPanel& operator=(const PopupSellPanel&) = delete;

  // panel: the look-ups below "Center/PropSell".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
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
  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  // The chooser for a maximum; the cost text follows the count when
  // pricePerUnit is given.
  void StartChooser(int64_t maximum, bool snap, std::optional<int64_t> pricePerUnit);

  Window& owner_;
  BagPopupState& state_;
  Parts parts_;
  PopupItemCard card_;
  PopupQuantityChooser chooser_;
};
