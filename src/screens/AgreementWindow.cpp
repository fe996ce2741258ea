#include "screens/AgreementWindow.h"

#include "engine/ui/Text.h"
#include "ui/windows/WindowManager.h"

void AgreementWindow::OnCreate(const WindowArgs& args) {
  ConsentWindow::OnCreate(args);
  agreement = Bind<engine::ui::Text>("Center/agreement");
}

void AgreementWindow::Accept() {
  WindowManager& windows = *WindowManager::GetSingleton();
  windows.OpenWindow(WindowID::PrivacyWindow, {kAcceptMode});
  windows.CloseWindow(windowID);
}
