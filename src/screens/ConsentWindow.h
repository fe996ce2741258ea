#pragma once

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}

// What the agreement and privacy pages share: opened with [1] on an SDK
// channel they ask to accept or refuse (refusing quits); otherwise, opened
// from the login or settings window, they only show their text and one
// confirm button that ticks the login window's agreement toggle.
class ConsentWindow : public Window {
 public:
  static constexpr int32_t kAcceptMode = 1;

  engine::Handle<engine::ui::Button> btnOk;
  engine::Handle<engine::ui::Button> btnNo;
  engine::Handle<engine::ui::Button> YellowBtn;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 protected:
  ConsentWindow() = default;
  // The accept button's action; the refuse and confirm buttons are shared.
  virtual void Accept() = 0;
  // Ticks the login window's agreement when it is open, then closes.
  void Confirm();
};
