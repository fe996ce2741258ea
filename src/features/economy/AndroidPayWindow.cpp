/*
 * Resolves the order's call id and offer id to one offer row, shows its name and price, and sends
 * the order through the wallet whose toggle is on. Opening stores the ids and then calls Fill,
 * which sets the product id that Pay later passes on, so Fill has to run before a payment.
 */
#include "features/economy/AndroidPayWindow.h"

#include <any>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/economy/ChargeOffer.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

// Yields 0 when the list has no usable value at that index; call id 0 matches no offer table, so
// Fill then shows a price of 0.
int32_t IntAt(const WindowArgs& args, std::size_t index) {
  return ControlSteps::ArgumentAt<int32_t>(args, index).value_or(0);
}

// Turning one toggle on turns the other off; turning it off changes nothing.
void Exclude(engine::ui::Toggle* toggle, engine::ui::Toggle* other) {
  if (!toggle) return;
  // Fill runs at every opening, so old listeners go first; otherwise they would pile up and also
  // react to the reset below.
  toggle->OnValueChanged().RemoveAllListeners();
  toggle->SetIsOn(false);
  toggle->OnValueChanged().AddListener([other](bool on) {
    if (on && other) other->SetIsOn(false);
  });
}

}  // namespace

void AndroidPayWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Pay/Panel/btnClose");
  buyVal = Bind<engine::ui::Text>("Pay/Content/Content/Buy/Value");
  Cost = Bind<engine::ui::Text>("Pay/Content/Content/RMB");
  zfbPay = Bind<engine::ui::Toggle>("Pay/Content/ZFB/Toggle");
  wxPay = Bind<engine::ui::Toggle>("Pay/Content/WX/Toggle");
  btnPay = Bind<engine::ui::Button>("Pay/Content/btnGrid/btnOk");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(btnPay.Get(), *this, eSEType::ui_Button01, [this] { Pay(); });
}

void AndroidPayWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  payType = 0;
  payId = 0;
  productId = 0;
  payType = IntAt(args, 0);
  payId = IntAt(args, 1);
  Fill();
}

void AndroidPayWindow::Fill() {
  const std::optional<ChargeOffer> offer = ChargeOffer::Find(payType, payId);
  // Without an offer productId keeps the 0 that OnOpen has just set, not the product of an earlier
  // opening.
  if (offer) productId = offer->productId;
  ControlSteps::SetText(buyVal.Get(), offer ? offer->Name : "");
  ControlSteps::SetText(Cost.Get(), std::to_string(offer ? offer->Price : 0) + "元");
  Exclude(wxPay.Get(), zfbPay.Get());
  Exclude(zfbPay.Get(), wxPay.Get());
}

void AndroidPayWindow::Pay() {
  if (wxPay && wxPay->IsOn()) {
    NetAPI::WXPay(productId, payId, payType);
  } else if (zfbPay && zfbPay->IsOn()) {
    NetAPI::Alipay(productId, payId, payType);
  } else {
    Windows().ShowTips(kChooseText);
  }
}
