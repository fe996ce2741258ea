/*
 * Wires three buttons once and picks at each opening which of them show; the accept action comes
 * from the derived window, while quitting and confirming are handled here.
 */
#include "screens/ConsentWindow.h"

#include "engine/Application.h"
#include "engine/ui/Selectable.h"
#include "screens/GameSDK.h"
#include "screens/LoginWindow.h"
#include "ui/windows/ControlSteps.h"

void ConsentWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnOk = Bind<engine::ui::Button>("Center/btnOk");
  btnNo = Bind<engine::ui::Button>("Center/btnNo");
  YellowBtn = Bind<engine::ui::Button>("Center/YellowBtn");
  ControlSteps::Wire(btnOk.Get(), *this, std::nullopt, [this] { Accept(); });
  ControlSteps::Wire(btnNo.Get(), *this, eSEType::ui_Button03, [] { engine::Application::Quit(); });
  ControlSteps::Wire(YellowBtn.Get(), *this, eSEType::ui_Button01, [this] { Confirm(); });
}

void ConsentWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Both conditions must hold. Without an argument the mode falls back to 0, and accept mode off
  // an SDK channel also gets just the confirm button.
  const bool accepting = ControlSteps::FirstInt(args, 0) == kAcceptMode && GameSDK::IsSdkChannel();
  for (const auto& button : {btnOk, btnNo}) {
    if (button) button->GetGameObject().SetActive(accepting);
  }
  if (YellowBtn) YellowBtn->GetGameObject().SetActive(!accepting);
}

void ConsentWindow::OnClose() { Window::OnClose(); }

void ConsentWindow::Confirm() {
  IWindowManager& windows = Windows();
  auto* login = windows.Find<LoginWindow>(WindowID::LoginWindow);
  // The login window can be found while it is not active, so its toggle is touched only when it
  // is.
  if (login && login->IsActive) login->SetAgree(true);
  windows.CloseWindow(windowID);
}
