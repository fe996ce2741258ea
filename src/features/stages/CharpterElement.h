#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class CharpterWindow;
class StageCsvData;

// One stage cell of the chapter window ("UI/Element/c_ChapterElement"): the
// stage number, its first monster's name, level and picture, the boss and
// new marks, and the selection mark. Pooled and owned by the chapter window's
// list; main thread only.
class CharpterElement : public Element {
 public:
  // The stage row shown; table rows live for the run.
  const StageCsvData* StageCsv = nullptr;
  engine::Handle<engine::ui::Text> charpter;
  engine::Handle<engine::ui::Text> monsterName;
  engine::Handle<engine::ui::Text> monsterLv;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::GameObject> imgNew;
  engine::Handle<engine::GameObject> imgBoss;
  engine::Handle<engine::GameObject> Select;
  engine::Handle<engine::ui::Button> btnClick;
  // The window whose list holds the cell; set when the window makes it.
  engine::Handle<CharpterWindow> owner;

  CharpterElement() = default;
  CharpterElement(const CharpterElement& other) : Element(other) {}

  void OnCreate() override;
  // Fills the cell and selects it when it is the stage to preselect: jump
  // when it is 1 or more, else the saved stage of the saved difficulty.
  void ShowCharpter(const StageCsvData& stageCsvData, int32_t jump);
  void SetSelectMark(bool shown);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<CharpterElement>(*this);
  }

 private:
  void FindControls();

  bool found_ = false;
};
