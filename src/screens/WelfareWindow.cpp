/*
 * Sends a typed gift code and empties the input when the reply event comes. OnOpen subscribes to
 * that event, chooses the page and resets it; a tap on OK runs SendCode, and the later event runs
 * UseCDK, which resets the page again.
 */
#include "screens/WelfareWindow.h"

#include "app/EventNames.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "net/NetAPI.h"
#include "screens/ScreenDialogs.h"
#include "ui/windows/ControlSteps.h"

void WelfareWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  CodeGift = BindObject("Center/CodeGift");
  inputCode = Bind<engine::ui::InputField>("Center/CodeGift/InputCode");
  btnOk = Bind<engine::ui::Button>("Center/CodeGift/btnOk");
  btnCancel = Bind<engine::ui::Button>("Center/CodeGift/btnCancel");
}

void WelfareWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::UseCDK, this, &WelfareWindow::UseCDK);
  // Opened without a page number, the window shows the gift-code page.
  winType = ControlSteps::FirstInt(args, kGiftCodePage);
  ControlSteps::SetActive(CodeGift.Get(), winType == kGiftCodePage);
  if (winType == kGiftCodePage) ResetCodeGift();
}

bool WelfareWindow::UseCDK(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ResetCodeGift();
  return false;
}

// Shared by opening and by the reply event. SendCode itself leaves the text in place, so the code
// stays visible until the event arrives.
void WelfareWindow::ResetCodeGift() {
  if (engine::ui::InputField* input = inputCode.Get()) input->SetText("");
  ControlSteps::Wire(btnOk.Get(), *this, eSEType::ui_Button01, [this] { SendCode(); });
  ControlSteps::Wire(btnCancel.Get(), *this, eSEType::ui_Button03,
                       [this] { Windows().CloseWindow(windowID); });
}

void WelfareWindow::SendCode() {
  const engine::ui::InputField* input = inputCode.Get();
  // A missing input field reads as an empty code, which shows the tip and sends nothing.
  const std::string code = input ? input->GetText() : std::string();
  // Sent as typed: the server alone judges a code, blanks and all.
  if (code.empty()) {
    ScreenDialogs::ShowTips(ScreenDialogs::Text(kEmptyCodeText));
    return;
  }
  NetAPI::UseCDK(code);
}
