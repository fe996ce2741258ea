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
class EquipSvrData;

// One gem hole of a piece: not drilled (-1), drilled and empty (0), or the
// item id of the gem set in it. A tap opens the next step: the drilling
// popup, the gem chooser of the item popup, or the item popup of the set
// gem. The owner redraws every cell on the gem and hole replies; a cell
// never changes by itself. Owned by the owner's tree; main thread.
class EquipHoleElement : public Element {
 public:
  static constexpr int32_t kUndrilled = -1;
  static constexpr int32_t kNoGemsText = 10031;

  engine::Handle<engine::ui::Text> holeVal;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Button> btnSelect;
  int32_t Pos = 0;
  int32_t DiaId = kUndrilled;
  std::shared_ptr<EquipSvrData> equipSvrData;

  EquipHoleElement() = default;

  void OnCreate() override;
  void ShowHoleInfo(const EquipSvrData& equipSvr, int32_t pos, int32_t diaId);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  EquipHoleElement(const EquipHoleElement& other) : Element(other) {}

 private:
  void Tap();
};
