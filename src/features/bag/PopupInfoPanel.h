#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/PopupItemCard.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PanelBinder;
class PopupSellPanel;
class PropElement;
class Window;
struct BagPopupState;

// The item popup's information card ("Center/PropInfo"): an item's card with
// its Use and Source buttons, and what a tap on Use decides. The gem choice
// draws the selected gem on the same card, with its Use and Throne buttons.
// The popup owns it; it binds and owns the card's controls (Parts).
// Touches: its Parts; the state's mode and id; the quantity panel, where a
// count of items to use is chosen; the popup's window manager (the drop
// sources) and its close. Main thread.
class PopupInfoPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> PropInfo;
    engine::Handle<PropElement> PropIcon;
    engine::Handle<engine::ui::Text> propName;
    engine::Handle<engine::ui::Text> propType;
    engine::Handle<engine::ui::Text> propDesc;
    engine::Handle<engine::GameObject> propSellRow;
    engine::Handle<engine::ui::Button> btnUse;
    engine::Handle<engine::ui::Text> btnUseLabel;
    engine::Handle<engine::ui::Button> btnSource;
    engine::Handle<engine::ui::Button> btnThrone;
    engine::Handle<engine::ui::Text> btnThroneLabel;
  };

  PopupInfoPanel(Window& owner, BagPopupState& state, PopupSellPanel& sell)
      : owner_(owner), state_(state), sell_(sell) {}
  PopupInfoPanel(const PopupInfoPanel&) = delete;
  PopupInfoPanel& operator=(const PopupInfoPanel&) = delete;

  // panel: the look-ups below "Center/PropInfo".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  // Use reads "使用" again; Throne shows only for the gem choice.
  void ResetButtons(bool gemChoice);
  // The item's card; Use shows only for a usable item of the Info mode.
  void ShowInfo();
  // The card without its Use button.
  void ShowDetail();

  [[nodiscard]] PopupItemCard& Card() { return card_; }
  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void UseTapped();

  Window& owner_;
  BagPopupState& state_;
  PopupSellPanel& sell_;
  Parts parts_;
  PopupItemCard card_;
};
