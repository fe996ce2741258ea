#pragma once

#include <string>

#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class Window;

// The shared popup's text dialogs: a message with one confirm button
// ("Center/OneBtnText") and with confirm and cancel ("Center/TwoBtnDesc").
// The popup owns them; they bind and own their controls (Parts).
// Touches: its Parts; the popup's close. Main thread.
class PopupTextViews {
 public:
  struct Parts {
    PopupViews::TextDialog oneBtn;
    PopupViews::TextDialog twoBtn;
  };

  explicit PopupTextViews(Window& owner) : owner_(owner) {}
  PopupTextViews(const PopupTextViews&) = delete;
  PopupTextViews& operator=(const PopupTextViews&) = delete;

  // oneBtn, twoBtn: the look-ups below their views.
  void Bind(PanelBinder oneBtn, PanelBinder twoBtn);
  void ShowOneBtnText(const std::string& mess, Action btnSure);
  void ShowTwoBtnText(const std::string& mess, Action btnSure, Action btnCancle);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  Parts parts_;
};
