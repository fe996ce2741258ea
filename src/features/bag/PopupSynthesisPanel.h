#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/PopupItemCard.h"
#include "features/bag/PopupQuantityChooser.h"

namespace engine::ui {
class Button;
class Scrollbar;
class Text;
}  // namespace engine::ui
class PanelBinder;
class PropElement;
class Window;
struct BagPopupState;

// The item popup's synthesis panel ("Center/PropSyn"): how many of a recipe's
// product to make, at most the count the popup was opened with. The
// automatic-adventure mode draws its count on the same card and chooser. The
// popup owns it; it binds and owns the panel's controls (Parts).
// Touches: its Parts; the state's recipe id and largest count, and the
// chosen count it writes; the popup's close. Main thread.
class PopupSynthesisPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> PropSyn;
    engine::Handle<engine::ui::Text> synTitle;
    engine::Handle<PropElement> PropIconSyn;
    engine::Handle<engine::ui::Text> propNameSyn;
    engine::Handle<engine::ui::Text> propTypeSyn;
    engine::Handle<engine::ui::Text> synNum;
    engine::Handle<engine::ui::Scrollbar> synSb;
    engine::Handle<engine::ui::Button> btnCutsyn;
    engine::Handle<engine::ui::Button> btnAddsyn;
    engine::Handle<engine::ui::Button> btnSynthetise;
    engine::Handle<engine::ui::Text> btnSynthetiseLabel;
    engine::Handle<engine::ui::Button> btnCloseSyn;
  };

  PopupSynthesisPanel(Window& owner, BagPopupState& state) : owner_(owner), state_(state) {}
  PopupSynthesisPanel(const PopupSynthesisPanel&) = delete;
  PopupSynthesisPanel& operator=(const PopupSynthesisPanel&) = delete;

  // panel: the look-ups below "Center/PropSyn".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  // The panel's title and confirm label, its close button closing the popup.
  void ShowFrame(const char* title, const char* confirm);
  void ShowSynthetise();

  [[nodiscard]] PopupItemCard& Card() { return card_; }
  [[nodiscard]] PopupQuantityChooser& Chooser() { return chooser_; }
  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  BagPopupState& state_;
  Parts parts_;
  PopupItemCard card_;
  PopupQuantityChooser chooser_;
};
