/*
 * Turns a tap on either button into an SDK login of the matching type; the window handles no
 * result itself, since answers go to the SDK listener.
 */
#include "screens/TencentLoginWindow.h"

#include "engine/ui/Selectable.h"
#include "screens/GameSDK.h"
#include "ui/windows/ControlSteps.h"

void TencentLoginWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnQQ = Bind<engine::ui::Button>("Center/btnQQ");
  btnWeixin = Bind<engine::ui::Button>("Center/btnWeixin");
  ControlSteps::Wire(btnQQ.Get(), *this, eSEType::ui_Button01, [] { GameSDK::AndroidSdkLogin(kQQLogin); });
  ControlSteps::Wire(btnWeixin.Get(), *this, eSEType::ui_Button01, [] { GameSDK::AndroidSdkLogin(kWeixinLogin); });
}
