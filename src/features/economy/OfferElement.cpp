/*
 * Binds and fills the controls that recharge items share. FindControls runs from OnCreate or from
 * the first ShowOffer, whichever comes first, and hands over to FindOwnControls for the derived
 * item's controls. A copied item starts unbound and so finds its own.
 */
#include "features/economy/OfferElement.h"

#include "assets/ResourceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/OfferPurchase.h"
#include "features/economy/RechargeRules.h"
#include "ui/windows/ControlSteps.h"

void OfferElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void OfferElement::FindControls() {
  if (found_) return;
  // Set before the lookups, so a control that is missing is not searched for on each later show.
  found_ = true;
  Icon = Bind<engine::ui::Image>("offset/IconRoot/imgIcon");
  Name = Bind<engine::ui::Text>(NamePath());
  price = Bind<engine::ui::Text>("offset/Price/Text");
  if (engine::GameObject* badge = BindObject("offset/Discount")) Discount = badge;
  btnBuy = GetGameObject().GetComponent<engine::ui::Button>();
  FindOwnControls();
}

void OfferElement::ShowOffer(const std::string& icon, const std::string& name, int32_t offerPrice, bool badge) {
  FindControls();
  ControlSteps::SetActive(Discount.Get(), badge);
  if (engine::ui::Image* image = Icon.Get()) image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", icon));
  ControlSteps::SetText(Name.Get(), name);
  ControlSteps::SetText(price.Get(), RechargeRules::PriceText(offerPrice));
}

void OfferElement::WireBuy(bool tappable, int32_t productId, int32_t id, int32_t callId) {
  engine::ui::Button* button = btnBuy.Get();
  if (!button) return;
  if (!tappable) {
    // A pooled item may still carry the tap of an earlier offer, so an empty action is wired in
    // its place.
    ControlSteps::Wire(button, *this, std::nullopt, [] {});
    return;
  }
  // The ids are captured by value, so the tap does not depend on the table row.
  ControlSteps::Wire(button, *this, eSEType::ui_Button01,
                     [productId, id, callId] { OfferPurchase::Buy(productId, id, callId); });
}
