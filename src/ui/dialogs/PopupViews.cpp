/*
 * Finds the confirm and cancel buttons of a view and wires them to close the popup. The callbacks
 * hold the owner by reference, so the window must outlive them.
 */
#include "ui/dialogs/PopupViews.h"

#include <utility>

#include "assets/SoundTypes.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace PopupViews {

Buttons BindButtons(PanelBinder& panel, bool withCancel, bool withCaptions) {
  Buttons buttons;
  buttons.ok = panel.Bind<engine::ui::Button>("btnGrid/btnOk");
  if (withCaptions) buttons.okCaption = panel.Bind<engine::ui::Text>("btnGrid/btnOk/Animator/Text");
  // Without a cancel button no look-up is made for it, and its handles come back unbound.
  if (!withCancel) return buttons;
  buttons.no = panel.Bind<engine::ui::Button>("btnGrid/btnNo");
  if (withCaptions) buttons.noCaption = panel.Bind<engine::ui::Text>("btnGrid/btnNo/Animator/Text");
  return buttons;
}

void WireConfirm(const H<engine::ui::Button>& button, Window& owner, Action action) {
  ControlSteps::Wire(button.Get(), owner, eSEType::ui_Button01, [&owner, action = std::move(action)] {
    // Closing comes before the action, so a dialog that the action opens in this same window is
    // not closed after it.
    owner.Close();
    if (action) action();
  });
}

void WireCancel(const H<engine::ui::Button>& button, Window& owner, Action action) {
  ControlSteps::Wire(button.Get(), owner, eSEType::ui_Button03, [&owner, action = std::move(action)] {
    // The window is still open while the action runs. With an empty action the button just closes.
    if (action) action();
    owner.Close();
  });
}

}  // namespace PopupViews
