/*
 * Takes the shared popup from its creation to a visible view. OnCreate binds the views once; each
 * OnOpen resets the state, reads the view type from the arguments and ends in SetWinType, which
 * shows that view. The quiz and the offline reward are filled there, while the other views wait
 * for their own Show call.
 */
#include "ui/dialogs/PopupWindow.h"

#include <any>
#include <string>

#include "engine/Log.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"

void PopupWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  frame_.Bind(BindPanel(""));
  text_.Bind(BindPanel("Center/OneBtnText"), BindPanel("Center/TwoBtnDesc"));
  // Gets the whole of "Center", because its views are several nodes below it.
  rewards_.Bind(BindPanel("Center"));
  decomposition_.Bind(BindPanel("Center/Decomposition"));
  reborn_.Bind(BindPanel("Center/Reborn"));
  adventure_.Bind(BindPanel("Center/Adventure"));
  offline_.Bind(BindPanel("Center/Offline"));
  quiz_.Bind(BindPanel("Center/Question"));
}

void PopupWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Cleared so that a title from an earlier got-items list does not count as met in this one.
  state_.TitleId = 0;
  state_.popupType = ePopupType::OneBtnText;
  if (!args.empty()) {
    int32_t number = 0;
    // If the argument has neither type, number stays 0 and goes through the range check below like
    // a given number.
    if (const auto type = ControlSteps::ArgumentAt<ePopupType>(args, 0)) {
      number = static_cast<int32_t>(*type);
    } else if (const auto boxed = ControlSteps::ArgumentAt<int32_t>(args, 0)) {
      number = *boxed;
    } else {
      engine::Log::Error("PopupWindow: the first argument is not a view type; the one-button text is shown");
    }
    // Checked before the cast, as an int32_t can hold a number that names no view.
    if (number >= 0 && number < kPopupTypeCount) {
      state_.popupType = static_cast<ePopupType>(number);
    } else {
      engine::Log::Error("PopupWindow: no view has the type " + std::to_string(number) +
                         "; the one-button text is shown");
    }
  }
  SetWinType();
}

void PopupWindow::OnClose() { Window::OnClose(); }

void PopupWindow::SetWinType() {
  frame_.ShowOnly(state_.popupType);
  if (state_.popupType == ePopupType::Question) {
    // Reset here and not in ShowQuestion, which runs again after a wrong answer and would lose the
    // count.
    state_.questionWrong = 0;
    ShowQuestion();
  } else if (state_.popupType == ePopupType::Offline) {
    ShowOfflineReward();
  }
}
