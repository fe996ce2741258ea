#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// What the two list items of the recharge window share: the offer's icon
// from the "main" atlas, its name and price, the double badge and the tap
// on the whole item that buys it. Pooled by the recharge window; main
// thread only.
class OfferElement : public Element {
 public:
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> price;
  engine::Handle<engine::GameObject> Discount;
  engine::Handle<engine::ui::Button> btnBuy;

  void OnCreate() override;

 protected:
  OfferElement() = default;
  OfferElement(const OfferElement& other) : Element(other) {}

  // Finds the controls once; the name text's path differs per item.
  void FindControls();
  [[nodiscard]] virtual const char* NamePath() const = 0;
  virtual void FindOwnControls() {}
  void ShowOffer(const std::string& icon, const std::string& name, int32_t offerPrice, bool badge);
  // Replaces what a tap does: nothing when the offer takes no taps.
  void WireBuy(bool tappable, int32_t productId, int32_t id, int32_t callId);

 private:
  bool found_ = false;
};
