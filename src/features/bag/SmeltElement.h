#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PropElement;
class SmeltCsvData;

// One material row of the smelting window ("UI/Element/c_SmeltElement"):
// the material with its held count, the units staked and four step buttons
// (minus and plus 10 and 100). A step that is not possible greys its button,
// which still reacts and shows why. After every change the row tells its
// window through onChange. Pooled and owned by the smelting window's list;
// main thread.
class SmeltElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_SmeltElement";

  const SmeltCsvData* smeltCsvData = nullptr;
  int32_t chooseNum = 0;
  engine::Handle<PropElement> Icon;
  engine::Handle<engine::ui::Text> Count;
  engine::Handle<engine::ui::Button> btnCut10;
  engine::Handle<engine::ui::Button> btnCut100;
  engine::Handle<engine::ui::Button> btnAdd10;
  engine::Handle<engine::ui::Button> btnAdd100;
  // The window's ChangeSuccess.
  std::function<void()> onChange;

  SmeltElement() = default;
  SmeltElement(const SmeltElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowSmeltData(const SmeltCsvData& smeltCsv);
  void RefreshBtnState();
  static void SetBtnState(engine::ui::Button* button, bool enable);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<SmeltElement>(*this);
  }

 private:
  void FindControls();
  void Step(int32_t delta);
  [[nodiscard]] int64_t Held() const;
  bool found_ = false;
};
