#pragma once

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}

// The account step of the Tencent store's channel (70): log in with QQ
// (login type 1) or WeChat (2) through the platform SDK. It stays open under
// the busy overlay until the SDK's login has passed the age gate. Made once;
// main thread.
class TencentLoginWindow : public Window {
 public:
  static constexpr int32_t kQQLogin = 1;
  static constexpr int32_t kWeixinLogin = 2;

  engine::Handle<engine::ui::Button> btnQQ;
  engine::Handle<engine::ui::Button> btnWeixin;

  void OnCreate(const WindowArgs& args) override;
};
