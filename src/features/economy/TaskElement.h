#pragma once

#include <memory>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class PropElement;
class TaskSvrData;

// One task row of the task window ("UI/Element/c_TaskElement"): the task's
// text, progress bar, first reward and claim button, and in the developer
// mode the jump button that fights the task's monster by itself. Pooled and
// owned by the task window's list; the jump routine belongs to the row and
// ends when the row is hidden. Main thread only.
class TaskElement : public Element {
 public:
  // The task shown; looked up again by id after the jump routine, since the
  // store may have replaced it meanwhile.
  const TaskSvrData* TaskSvr = nullptr;
  engine::Handle<engine::ui::Button> btnGet;
  engine::Handle<engine::ui::Text> btnGetText;
  engine::Handle<engine::GameObject> hadGet;
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Text> sliderText;
  engine::Handle<engine::ui::Text> txtName;
  engine::Handle<PropElement> icon;
  engine::Handle<engine::ui::Button> btnJump;

  TaskElement() = default;
  TaskElement(const TaskElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowTask(const TaskSvrData& task);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<TaskElement>(*this);
  }

 private:
  void FindControls();
  void SetFill(const char* spriteName);
  // Fights the task's monster in enough adventure runs, each reported won
  // after its wait, then redraws the row from the store.
  engine::Routine BeginMonster();

  bool found_ = false;
  int32_t taskId_ = 0;
};
