#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

// The payment-method chooser of distribution channel 2 (window 64): the
// offer's name and price and two toggles, WeChat Pay and Alipay, of which at
// most one is on; the pay button orders through the wallet chosen and the
// chooser stays open. Opened with [call id, offer id] by the recharge and
// card windows. Made once by the window manager and kept. Main thread only.
class AndroidPayWindow : public Window {
 public:
  static constexpr const char* kChooseText = "请选择支付方式";

  int32_t payType = 1;
  int32_t payId = 1001;
  int32_t productId = 0;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Text> buyVal;
  engine::Handle<engine::ui::Text> Cost;
  engine::Handle<engine::ui::Toggle> zfbPay;
  engine::Handle<engine::ui::Toggle> wxPay;
  engine::Handle<engine::ui::Button> btnPay;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

 private:
  void Fill();
  void Pay();
};
