#pragma once

#include <array>
#include <memory>

#include "features/economy/OfferElement.h"

class ChargePackCsvData;
class PropElement;

// One gift pack of the recharge window ("UI/Element/c_GiftElement"): its
// name, up to three reward icons, its limit line and price, and the
// sold-out mark once its purchases are used up. A tap buys it while it is
// for sale. Pooled by the recharge window (shared by both pack tabs); main
// thread only.
class GiftElement final : public OfferElement {
 public:
  static constexpr std::size_t kRewardCells = 3;

  engine::Handle<engine::ui::Text> Desc;
  engine::Handle<engine::GameObject> Bought;
  std::array<engine::Handle<PropElement>, kRewardCells> listGift;
  const ChargePackCsvData* chargePackCsv = nullptr;

  GiftElement() = default;
  GiftElement(const GiftElement& other) : OfferElement(other) {}

  void ShowGift(const ChargePackCsvData& row);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<GiftElement>(*this);
  }

 protected:
  [[nodiscard]] const char* NamePath() const override { return "offset/Name/txt_Name"; }
  void FindOwnControls() override;
};
