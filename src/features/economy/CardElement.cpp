/*
 * Draws one card row in one of three states: not running with a buy button, running with a reward
 * to claim, or running and already claimed. ShowCard works out the state afresh from the data
 * helper at each call, so a redraw after a purchase or claim is enough to move the card on.
 */
#include "features/economy/CardElement.h"

#include "data/DataHelperCards.h"
#include "data/tables/ChargeCardCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/OfferPurchase.h"
#include "features/economy/PageRules.h"
#include "features/economy/RechargeRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void CardElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void CardElement::FindControls() {
  // Both OnCreate and ShowCard come through here, so whichever runs first binds the controls. A
  // clone starts with the flag false, as the copy constructor passes on only the base, and so
  // binds its own.
  if (found_) return;
  found_ = true;
  cardName = Bind<engine::ui::Text>("offset/Panel/Title/Text");
  descTitle = Bind<engine::ui::Text>("offset/Content/Title/Title");
  cardDesc = Bind<engine::ui::Text>("offset/Content/Description/Text");
  leftTime = Bind<engine::ui::Text>("offset/Content/RemainingTime/Value");
  if (engine::GameObject* panel = BindObject("offset/Content/RemainingTime")) left = panel;
  if (engine::GameObject* mark = BindObject("offset/Content/State/Got")) hadgot = mark;
  btnGet = Bind<engine::ui::Button>("offset/Content/State/Get");
  btnBuy = Bind<engine::ui::Button>("offset/Content/State/Buy");
  buyText = Bind<engine::ui::Text>("offset/Content/State/Buy/Animator/Text");
}

void CardElement::ShowCard(const ChargeCardCsvData& row) {
  FindControls();
  // Only the address is kept; the row belongs to the caller.
  ChargeCardCsv = &row;
  ControlSteps::SetText(cardName.Get(), row.Name);
  ControlSteps::SetText(cardDesc.Get(), PageRules::LineBreaks(row.Desc));
  const bool running = DataHelper::HasCardEnable(row.Id);
  ControlSteps::SetActive(left.Get(), running);
  if (running) ControlSteps::SetText(leftTime.Get(), std::to_string(DataHelper::CardLeftDay(&row)) + "天");
  // A reward counts only while the card runs, so at most one of the mark and the two buttons is
  // visible.
  const bool waiting = running && DataHelper::HasCardReward(row.Id);
  ControlSteps::SetActive(hadgot.Get(), running && !waiting);
  if (btnGet) ControlSteps::SetActive(&btnGet->GetGameObject(), waiting);
  if (btnBuy) ControlSteps::SetActive(&btnBuy->GetGameObject(), !running);
  // The click handlers capture plain ids, not the row, so a later click does not read through the
  // reference.
  const int32_t id = row.Id;
  ControlSteps::Wire(btnGet.Get(), *this, eSEType::ui_Button01, [id] { NetAPI::ChargeCardReceive(id); });
  const int32_t productId = row.productId;
  const int32_t callId = row.CallId;
  ControlSteps::Wire(btnBuy.Get(), *this, eSEType::ui_Button01,
                     [productId, id, callId] { OfferPurchase::Buy(productId, id, callId); });
  ControlSteps::SetText(buyText.Get(), RechargeRules::PriceText(row.Price));
}
