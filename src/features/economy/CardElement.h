#pragma once

#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ChargeCardCsvData;

// One card page of the card window ("UI/Element/c_CardElement"): a card
// that is not running offers its buy button with the price; a running one
// shows its days left and either today's claim button or the claimed mark.
// Made by the card list's adapter into a page; main thread only.
class CardElement final : public Element {
 public:
  engine::Handle<engine::ui::Text> cardName;
  engine::Handle<engine::ui::Text> descTitle;
  engine::Handle<engine::ui::Text> cardDesc;
  engine::Handle<engine::ui::Text> leftTime;
  engine::Handle<engine::GameObject> left;
  engine::Handle<engine::GameObject> hadgot;
  engine::Handle<engine::ui::Button> btnGet;
  engine::Handle<engine::ui::Button> btnBuy;
  engine::Handle<engine::ui::Text> buyText;
  const ChargeCardCsvData* ChargeCardCsv = nullptr;

  CardElement() = default;
  CardElement(const CardElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowCard(const ChargeCardCsvData& row);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<CardElement>(*this);
  }

 private:
  void FindControls();
  bool found_ = false;
};
