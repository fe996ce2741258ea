#include "screens/ConnectServerWindow.h"

#include "screens/GameSDK.h"
#include "screens/ScreenControls.h"

namespace {

constexpr float kSpinnerDelay = 0.3f;
constexpr int32_t kVivoChannel = 8;

}  // namespace

void ConnectServerWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Loading = BindObject("Loading");
  connect = BindObject("Loading/connect");
  sdklogin = BindObject("Loading/sdklogin");
  sdkTip_ = BindObject("Loading/sdklogin/Tip");
  ScreenControls::SetActive(Loading.Get(), false);
}

void ConnectServerWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const int32_t mode = ScreenControls::FirstInt(args, kConnectMode);
  ScreenControls::SetActive(connect.Get(), mode == kConnectMode);
  ScreenControls::SetActive(sdklogin.Get(), mode == kSdkLoginMode);
  if (mode == kSdkLoginMode) {
    ScreenControls::SetActive(Loading.Get(), true);
    ScreenControls::SetActive(sdkTip_.Get(), GameSDK::ChannalId() == kVivoChannel);
    return;
  }
  if (Loading && Loading->ActiveSelf()) return;
  ScreenControls::SetActive(Loading.Get(), false);
  if (hasPending_) StopRoutine(pending_);
  pending_ = StartRoutine(ShowSpinnerLater());
  hasPending_ = true;
}

void ConnectServerWindow::OnClose() {
  Window::OnClose();
  if (hasPending_) StopRoutine(pending_);
  hasPending_ = false;
  ScreenControls::SetActive(Loading.Get(), false);
}

engine::Routine ConnectServerWindow::ShowSpinnerLater() {
  co_await engine::WaitForSeconds(kSpinnerDelay);
  hasPending_ = false;
  ScreenControls::SetActive(Loading.Get(), true);
}
