#pragma once

#include <memory>

#include "features/economy/OfferElement.h"

class ChargeShopCsvData;

// One recharge offer of the recharge window ("UI/Element/c_RechargeElement"):
// its icon, name and price, and while its first purchase still earns double
// the badge and the offer's text. A tap buys it. Pooled by the recharge
// window; main thread only.
class RechargeElement final : public OfferElement {
 public:
  engine::Handle<engine::ui::Text> Tips;
  const ChargeShopCsvData* chargeCsvData = nullptr;

  RechargeElement() = default;
  RechargeElement(const RechargeElement& other) : OfferElement(other) {}

  void ShowRecharge(const ChargeShopCsvData& row);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<RechargeElement>(*this);
  }

 protected:
  [[nodiscard]] const char* NamePath() const override { return "offset/txt_Name"; }
  void FindOwnControls() override;
};
