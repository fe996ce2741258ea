#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class DeifyAttributeCsvData;
class DeifyWindow;

// One attribute row of the deify window: the attribute with its total for
// the shown level, the stored level with the levels added in this
// allocation, the value of one level, and the add and reduce buttons, which
// spend and give back the window's free points. Created by the deify window
// from "UI/Element/c_DeifyElement" and reused; main thread.
class DeifyElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_DeifyElement";

  engine::Handle<engine::ui::Text> attribute;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Text> point;
  engine::Handle<engine::ui::Button> btnAdd;
  engine::Handle<engine::ui::Button> btnReduce;
  const DeifyAttributeCsvData* deifyAttributeCsvData = nullptr;
  int32_t Choosed = 0;
  int32_t changeNum = 0;

  DeifyElement() = default;

  void OnCreate() override;
  void ShowDeify(const DeifyAttributeCsvData& deifyAttributeCsv, int32_t Num);
  void Refresh();
  // A greyed button still reacts to taps.
  static void SetBtnState(engine::ui::Button* button, bool enable);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  DeifyElement(const DeifyElement& other) : Element(other) {}

 private:
  [[nodiscard]] DeifyWindow* Owner();
  [[nodiscard]] int32_t MaxPoint();
  [[nodiscard]] static engine::ui::Image* Picture(engine::ui::Button* button);
  void ShowButtons();
  void ShowButton(engine::ui::Button* button, bool enable, engine::Color face);
  void TapAdd();
  void TapReduce();

  // The pictures' own colours: undoing the grey leaves a picture white, which
  // for these plain coloured faces would be a white box.
  engine::Color addFace_{1, 1, 1, 1};
  engine::Color reduceFace_{1, 1, 1, 1};
};
