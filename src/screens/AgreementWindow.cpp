/*
 * Adds the agreement text to the shared consent page and, on acceptance, opens the privacy window
 * in accept mode before closing itself.
 */
#include "screens/AgreementWindow.h"

#include "engine/ui/Text.h"

void AgreementWindow::OnCreate(const WindowArgs& args) {
  ConsentWindow::OnCreate(args);
  agreement = Bind<engine::ui::Text>("Center/agreement");
}

void AgreementWindow::Accept() {
  IWindowManager& windows = Windows();
  windows.OpenWindow(WindowID::PrivacyWindow, {kAcceptMode});
  windows.CloseWindow(windowID);
}
