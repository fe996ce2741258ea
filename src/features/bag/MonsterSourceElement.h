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

// One drop source of the drop-source dialog ("UI/Element/c_MonsterSourceElement"):
// the monster's picture, name and level, and either the way to its stage
// (its chapter, or the boss window for a boss) or the lock text when the
// player has not reached that stage.
// Pooled and owned by the dialog's list; main thread.
class MonsterSourceElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_MonsterSourceElement";
  static constexpr const char* kPictureFolder = "Art/Handbook/";
  // The chapter window's second argument, which asks it to mark the stage.
  static constexpr int32_t kJumpToStage = 2;

  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> Level;
  engine::Handle<engine::ui::Button> btnGo;
  engine::Handle<engine::GameObject> Lock;

  MonsterSourceElement() = default;
  MonsterSourceElement(const MonsterSourceElement& other) : Element(other) {}

  void OnCreate() override;
  // Draws one source; the stage's open state is read now.
  void ShowSource(int32_t stageId, int32_t monsterId);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<MonsterSourceElement>(*this);
  }

 private:
  void FindControls();
  bool found_ = false;
};
