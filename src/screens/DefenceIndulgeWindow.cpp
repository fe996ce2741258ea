/*
 * Shows an advisory for a fixed time, then hands over by one of two timed routines that OnOpen
 * picks by channel. Each routine opens the next window first and closes this one as its last step.
 */
#include "screens/DefenceIndulgeWindow.h"

#include "engine/ui/Text.h"
#include "screens/GameSDK.h"
#include "screens/LoadingWindow.h"

namespace {

constexpr float kAgreementDelay = 1.0f;
constexpr float kLoadingDelay = 0.3f;
constexpr float kAdvisoryRest = 2.7f;
constexpr int32_t kAcceptMode = 1;

}  // namespace

void DefenceIndulgeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Tile = Bind<engine::ui::Text>("Center/Tile");
}

void DefenceIndulgeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  StartRoutine(GameSDK::IsSdkChannel() ? SdkChannelRoute() : DirectRoute());
}

void DefenceIndulgeWindow::OnClose() { Window::OnClose(); }

void DefenceIndulgeWindow::ChangeLanguge() { Window::ChangeLanguge(); }

engine::Routine DefenceIndulgeWindow::SdkChannelRoute() {
  co_await engine::WaitForSeconds(kAgreementDelay);
  IWindowManager& windows = Windows();
  windows.OpenWindow(WindowID::AgreementWindow, {kAcceptMode});
  windows.CloseWindow(windowID);
}

engine::Routine DefenceIndulgeWindow::DirectRoute() {
  co_await engine::WaitForSeconds(kLoadingDelay);
  IWindowManager& windows = Windows();
  windows.OpenWindow(WindowID::LoadingWindow, {LoadingWindow::kSendVersion});
  // Counts on from the first wait: 0.3 s + 2.7 s makes the full 3 s.
  co_await engine::WaitForSeconds(kAdvisoryRest);
  // Looked up again after the wait instead of being kept from the opening; if the loading window
  // is gone, its animation is skipped and this window still closes.
  if (auto* loading = windows.Find<LoadingWindow>(WindowID::LoadingWindow)) loading->ShowAnimator();
  windows.CloseWindow(windowID);
}
