#pragma once

#include <memory>

#include "engine/Handle.h"
#include "ui/dialogs/IStageElement.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class StageCsvData;

// One chapter cell ("UI/Element/c_StageElement"): the chapter's name, icon
// and level range, and its new and lock marks, drawn from the chapter's first
// stage row. Tapping an unlocked chapter opens the chapter window. Used by
// the chapter menu and by the new-stage popup; owned by the tree holding it.
// Main thread only.
class StageElement : public Element, public IStageElement {
 public:
  // The first stage this cell opens with; table rows live for the run.
  static constexpr int32_t kFirstNewMarkedStage = 1001;
  static constexpr int32_t kLockedText = 10041;

  const StageCsvData* stageCsvData = nullptr;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Image> StageIcon;
  engine::Handle<engine::GameObject> New;
  engine::Handle<engine::GameObject> Lock;
  engine::Handle<engine::ui::Button> btnClick;

  StageElement() = default;
  StageElement(const StageElement& other) : Element(other), IStageElement(other) {}

  void OnCreate() override;
  void ShowStage(const StageCsvData& stageCsv) override;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<StageElement>(*this);
  }

 private:
  void FindControls();
  void OnTap();

  bool found_ = false;
};
