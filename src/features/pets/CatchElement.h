#pragma once

#include <memory>
#include <string>

#include "ui/windows/Element.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

// One line of the catch story on the development window's catch panel: a
// caption and a value. Made from "UI/Element/c_CatchElement" by the window
// when it is created; owned by the window's scene tree; main thread.
class CatchElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_CatchElement";

  engine::ui::Text* title = nullptr;
  engine::ui::Text* Val = nullptr;

  CatchElement() = default;

  void OnCreate() override;
  void ShowData(const std::string& Title, const std::string& val);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  CatchElement(const CatchElement& other) : Element(other) {}
};
