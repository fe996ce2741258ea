/*
 * Shows the opening animation and then hands over to the main screen. OnOpen restarts the layers,
 * Update checks the background's animation each frame and closes the window when it is over, and
 * OnClose opens the next windows, so every way of closing leads on.
 */
#include "screens/OpenWindow.h"

#include "engine/ui/Animator.h"
#include "screens/GameSDK.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kMainTitleMain = 1;

}  // namespace

void OpenWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  win_Bg = BindObject("win_Bg");
  mask = BindObject("mask");
  backgroundAnimator_ = Bind<engine::ui::Animator>("win_Bg");
}

void OpenWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Switched off and on again because activating a layer that is already active would not restart
  // its animation.
  for (const auto& layer : {win_Bg, mask}) {
    ControlSteps::SetActive(layer.Get(), false);
    ControlSteps::SetActive(layer.Get(), true);
  }
  if (GameSDK::ChannalId() == kVivoChannel) GameSDK::AndroidSdkReport();
}

void OpenWindow::Update() {
  if (!IsActive) return;
  const engine::ui::Animator* animator = backgroundAnimator_.Get();
  // Without an animation of some length the window would never close: it
  // closes at once.
  const engine::ui::Animator::StateInfo state =
      animator ? animator->GetCurrentAnimatorStateInfo(0) : engine::ui::Animator::StateInfo{};
  // normalizedTime counts whole plays: 0.5 is halfway, and 1.02 is past the end and closes the
  // window.
  if (state.length <= 0 || state.normalizedTime > 1) {
    Windows().CloseWindow(windowID);
  }
}

void OpenWindow::OnClose() {
  Window::OnClose();
  ControlSteps::SetActive(win_Bg.Get(), false);
  ControlSteps::SetActive(mask.Get(), false);
  IWindowManager& windows = Windows();
  windows.OpenWindow(WindowID::MainWindow);
  windows.OpenWindow(WindowID::MainTitleWindow, {kMainTitleMain, static_cast<int32_t>(WindowID::MainWindow)});
}
