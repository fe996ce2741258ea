#pragma once

#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ExchangeCsvData;
class PropElement;

// One offer of the score exchange ("UI/Element/c_ExchangeElement"): the
// goods' icon, the offer's name in its quality colour, its price in score
// and the Exchange button, which checks the score (and for pets the room
// left) before it confirms an equipment offer or opens the item popup to
// choose a count. Pooled and owned by the exchange window's list; main
// thread.
class ExchangeElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_ExchangeElement";
  static constexpr const char* kPetsFullText = "宠物数量已达上限";
  static constexpr const char* kConfirmTitle = "装备兑换";

  const ExchangeCsvData* exchangeCsvData = nullptr;
  engine::Handle<PropElement> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::ui::Button> btnExchange;

  ExchangeElement() = default;
  ExchangeElement(const ExchangeElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowData(const ExchangeCsvData& exchangeCsv);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<ExchangeElement>(*this);
  }

 private:
  void FindControls();
  void Exchange();
  bool found_ = false;
};
