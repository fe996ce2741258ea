/*
 * Shows a busy overlay whose spinner appears at once or after a delay that can be cancelled.
 * hasPending_ says whether pending_ names a routine still waiting: OnOpen sets it, and OnClose and
 * the routine itself clear it.
 */
#include "screens/ConnectServerWindow.h"

#include "screens/GameSDK.h"
#include "ui/windows/ControlSteps.h"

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
  ControlSteps::SetActive(Loading.Get(), false);
}

void ConnectServerWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const int32_t mode = ControlSteps::FirstInt(args, kConnectMode);
  ControlSteps::SetActive(connect.Get(), mode == kConnectMode);
  ControlSteps::SetActive(sdklogin.Get(), mode == kSdkLoginMode);
  if (mode == kSdkLoginMode) {
    ControlSteps::SetActive(Loading.Get(), true);
    ControlSteps::SetActive(sdkTip_.Get(), GameSDK::ChannalId() == kVivoChannel);
    return;
  }
  if (Loading && Loading->ActiveSelf()) return;
  ControlSteps::SetActive(Loading.Get(), false);
  // Reopening during the delay starts it afresh: opened at 0 s and again at 0.2 s, the spinner
  // appears at 0.5 s.
  if (hasPending_) StopRoutine(pending_);
  pending_ = StartRoutine(ShowSpinnerLater());
  hasPending_ = true;
}

void ConnectServerWindow::OnClose() {
  Window::OnClose();
  if (hasPending_) StopRoutine(pending_);
  hasPending_ = false;
  ControlSteps::SetActive(Loading.Get(), false);
}

engine::Routine ConnectServerWindow::ShowSpinnerLater() {
  co_await engine::WaitForSeconds(kSpinnerDelay);
  // Cleared on waking, so a later open or close does not try to stop a routine that has finished.
  hasPending_ = false;
  ControlSteps::SetActive(Loading.Get(), true);
}
