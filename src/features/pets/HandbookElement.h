#pragma once

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Text;
}
class HandBookData;
class PropElement;

// One group row of the handbook ("UI/Element/c_HandbookElement"): the
// group's name with its level, its description, the collected count and one
// icon per entry, the entries not collected covered. Starts with eight icon
// cells and makes more when a group needs them. Made by the handbook list's
// adapter into a pooled view; main thread only.
class HandbookElement final : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_HandbookElement";
  static constexpr int kTemplateCells = 8;

  engine::Handle<engine::ui::Text> suitName;
  engine::Handle<engine::ui::Text> suitLv;
  engine::Handle<engine::ui::Text> suitDesc;
  engine::Handle<engine::ui::Text> Progress;
  std::vector<engine::Handle<PropElement>> listSuit;

  HandbookElement() = default;
  HandbookElement(const HandbookElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowHandbook(const HandBookData& group);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<HandbookElement>(*this);
  }

 private:
  void FindParts();
  PropElement* CellAt(std::size_t index);

  bool found_ = false;
};
