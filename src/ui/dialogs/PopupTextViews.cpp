/*
 * Fills the popup's two message dialogs. Bind has to run first, as it finds the labels and
 * buttons; each Show call then sets the message and rewires the buttons of its own dialog, leaving
 * the other as it was.
 */
#include "ui/dialogs/PopupTextViews.h"

#include <utility>

#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

void PopupTextViews::Bind(PanelBinder oneBtn, PanelBinder twoBtn) {
  parts_.oneBtn.content = oneBtn.Bind<engine::ui::Text>("Content/Text");
  parts_.oneBtn.buttons = PopupViews::BindButtons(oneBtn, false, false);
  parts_.twoBtn.content = twoBtn.Bind<engine::ui::Text>("Content/Text");
  // This dialog alone has a cancel button. Neither asks for captions, so their caption handles
  // stay unbound.
  parts_.twoBtn.buttons = PopupViews::BindButtons(twoBtn, true, false);
}

void PopupTextViews::ShowOneBtnText(const std::string& mess, Action btnSure) {
  ControlSteps::SetText(parts_.oneBtn.content.Get(), mess);
  PopupViews::WireConfirm(parts_.oneBtn.buttons.ok, owner_, std::move(btnSure));
}

void PopupTextViews::ShowTwoBtnText(const std::string& mess, Action btnSure, Action btnCancle) {
  ControlSteps::SetText(parts_.twoBtn.content.Get(), mess);
  PopupViews::WireConfirm(parts_.twoBtn.buttons.ok, owner_, std::move(btnSure));
  PopupViews::WireCancel(parts_.twoBtn.buttons.no, owner_, std::move(btnCancle));
}
