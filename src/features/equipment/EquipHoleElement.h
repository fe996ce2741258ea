#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class EquipSvrData;

// One gem hole of a piece as a cell ("UI/Element/c_EquipHoleElement"): not
// drilled (-1), drilled and empty (0) or holding the gem of that item id. A
// tap leads to the next step: the socket-opening popup, the item popup's gem
// choice for the hole, or that choice with the set gem preselected. The cell
// keeps the values of its last ShowHoleInfo; its owner redraws it on the gem
// and hole replies. Owned by its owner's template tree; main thread.
class EquipHoleElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_EquipHoleElement";
  static constexpr int32_t kNoGemText = 10031;
  // The item popup's mode that chooses a gem for a hole.
  static constexpr int32_t kGemChoiceMode = 7;

  engine::Handle<engine::ui::Text> holeVal;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Button> btnSelect;
  int32_t Pos = 0;
  int32_t DiaId = -1;
  std::shared_ptr<EquipSvrData> equipSvrData;

  EquipHoleElement() = default;

  void OnCreate() override;
  // Keeps a copy of the piece, the hole index (0 to 2) and its value, draws
  // the state and makes a tap act on them.
  void ShowHoleInfo(const EquipSvrData& equipSvr, int32_t pos, int32_t diaId);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  EquipHoleElement(const EquipHoleElement& other) : Element(other), Pos(other.Pos), DiaId(other.DiaId) {}

 private:
  void Draw();
  void Tap();
  bool bound_ = false;
};
