#pragma once

#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class SkillCsvData;

// A skill's icon with its unlock level: inside a skill row (with the new
// mark) and as the content of a skill slot (with the take-out button). Made
// from "UI/Element/c_SkillIconElement" by the skill window and its rows;
// owned by their scene tree; main thread only.
class SkillIconElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_SkillIconElement";

  engine::Handle<engine::ui::Image> Quality;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Level;
  engine::Handle<engine::ui::Button> btnDown;
  engine::Handle<engine::GameObject> New;
  const SkillCsvData* skillCsvData = nullptr;
  int32_t Pos = -1;

  SkillIconElement() = default;

  void OnCreate() override;

  // The icon of a row: no take-out button; the new mark while the player's
  // level is the skill's and the player has not touched it.
  void ShowSkillInfo(const SkillCsvData* skillCsv, int32_t pos);
  // The content of slot pos, empty without a skill; the take-out button
  // empties the slot. The new mark is left as it was.
  void ShowEquipSkill(const SkillCsvData* skillCsv, int32_t pos);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  SkillIconElement(const SkillIconElement& other) : Element(other) {}

 private:
  void FindParts();
  void ShowFace(const SkillCsvData* skillCsv, int32_t pos);

  bool found_ = false;
};
