#pragma once

#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui
class SkillCsvData;
class SkillIconElement;

// One row of the skill window: the skill's icon, name and description, the
// toggle that puts it into a free slot or takes it out, and the lock mark of
// a skill above the player's level (which also covers the toggle, so a
// locked row takes no tap). Made from "UI/Element/c_SkillElement" by the
// skill window and reused; owned by its scene tree; main thread only.
class SkillElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_SkillElement";
  static constexpr const char* kIconHolder = "offset/Icon";

  engine::Handle<SkillIconElement> SkillIcon;
  engine::Handle<engine::ui::Text> skillName;
  engine::Handle<engine::ui::Text> skillDesc;
  engine::Handle<engine::ui::Toggle> ChangePos;
  engine::Handle<engine::GameObject> Lock;
  const SkillCsvData* skillCsvData = nullptr;
  int32_t Pos = -1;

  SkillElement() = default;

  void OnCreate() override;

  // Draws the row of a skill sitting in slot pos (-1 for none).
  void ShowSkillInfo(const SkillCsvData& skillCsv, int32_t pos, bool isLock);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  SkillElement(const SkillElement& other) : Element(other) {}

 private:
  void FindParts();
  void MarkSeen();
  void OnToggle(bool on);

  bool found_ = false;
};
